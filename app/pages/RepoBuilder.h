#pragma once

#include "Repo.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

class LadeKreis;
class QLabel;
class QStackedLayout;

// Shows stored data. Loads at once, again after every change notification of the store and on
// every neuLaden() or new loader; only the result of the newest load started is applied. Until the
// first result a spinner stands in the content's place; later loads keep the last result visible.
// A view hidden in a shown window (another tab, a page under the one on top) does not follow the store's
// changes while hidden: it loads once when it is shown again. A failing loader shows "Fehler: …" with its
// message in place of the content until a load succeeds.
class RepoBuilderBasis : public QWidget
{
    Q_OBJECT

public:
    bool geladen() const { return m_geladen; }
    int generation() const { return m_generation; }
    // A load has been started whose result (or failure) has not come yet.
    bool laedt() const { return m_laedt; }
    // The message shown in place of the content after a failed load, empty otherwise.
    QString fehler() const;

    // The loader runs in a worker of the store, not on this thread: it must read only through Repo and
    // take what it needs by value. For the loads that take long on a large store.
    void liesImHintergrund() { m_hintergrund = true; }
    bool imHintergrund() const { return m_hintergrund; }

    // Starts one load (_neuLaden); the loader runs from the event loop, never inside the caller.
    void neuLaden();

signals:
    // After each applied result.
    void angewendet();

protected:
    explicit RepoBuilderBasis(QWidget *parent);

    void showEvent(QShowEvent *ereignis) override;

    virtual void _laden(int generation) = 0;
    // Called with the generation a result belongs to; false when it is to be dropped.
    bool _aktuell(int generation) const { return generation == m_generation; }
    void _setzeInhalt(QWidget *inhalt);
    // After a result went into content not on screen: see the definition.
    void _vergissGroessen();
    void _geladen();
    // The load of the generation has ended, applied or not.
    void _beendet(int generation);
    // The load of the generation failed with the error.
    void _fehlgeschlagen(int generation, int oeffnung, const std::exception_ptr &fehler);

private:
    void _geaendert();
    bool _verdeckt() const;

    QStackedLayout *m_stapel;
    QWidget *m_warten;
    QWidget *m_fehlerSeite;
    QLabel *m_fehlerText;
    QPointer<QWidget> m_inhalt;
    int m_generation = 0;
    bool m_geladen = false;
    bool m_laedt = false;
    bool m_veraltet = false;
    bool m_hintergrund = false;
};

template <typename T>
class RepoBuilder : public RepoBuilderBasis
{
public:
    using Loader = std::function<QFuture<T>()>;
    using SofortLoader = std::function<T()>;
    // Makes new content from a result; the previous content is deleted.
    using Builder = std::function<QWidget *(const T &)>;
    // Puts a result into content that stays (lists keep their model, scroll position and selection).
    using Anwender = std::function<void(const T &)>;

    RepoBuilder(SofortLoader loader, Builder builder, QWidget *parent = nullptr)
        : RepoBuilderBasis(parent), m_sofort(std::move(loader)), m_builder(std::move(builder))
    {
        neuLaden();
    }
    RepoBuilder(SofortLoader loader, QWidget *inhalt, Anwender anwender, QWidget *parent = nullptr)
        : RepoBuilderBasis(parent), m_sofort(std::move(loader)), m_anwender(std::move(anwender))
    {
        _setzeInhalt(inhalt);
        neuLaden();
    }
    // A loader that answers later, e.g. from a worker.
    RepoBuilder(Loader loader, Builder builder, QWidget *parent = nullptr)
        : RepoBuilderBasis(parent), m_spaeter(std::move(loader)), m_builder(std::move(builder))
    {
        neuLaden();
    }
    RepoBuilder(Loader loader, QWidget *inhalt, Anwender anwender, QWidget *parent = nullptr)
        : RepoBuilderBasis(parent), m_spaeter(std::move(loader)), m_anwender(std::move(anwender))
    {
        _setzeInhalt(inhalt);
        neuLaden();
    }

    // A new configuration (other filter, other search text): loads again, also for an equal loader.
    void setzeLoader(SofortLoader loader)
    {
        m_sofort = std::move(loader);
        m_spaeter = nullptr;
        neuLaden();
    }
    void setzeLoader(Loader loader)
    {
        m_spaeter = std::move(loader);
        m_sofort = nullptr;
        neuLaden();
    }

    const std::optional<T> &daten() const { return m_daten; }

protected:
    void _laden(int generation) override
    {
        const int oeffnung = Repo::i().oeffnungen();
        if (m_sofort && !imHintergrund()) {
            std::optional<T> wert;
            try {
                wert = m_sofort();
            } catch (...) {
                _fehlgeschlagen(generation, oeffnung, std::current_exception());
                return;
            }
            _uebernehme(generation, std::move(*wert));
            _beendet(generation);
            return;
        }
        QFuture<T> zukunft;
        try {
            zukunft = m_sofort ? Repo::i().imHintergrund<T>(m_sofort, isVisible()) : m_spaeter();
        } catch (...) {
            _fehlgeschlagen(generation, oeffnung, std::current_exception());
            return;
        }
        auto *beobachter = new QFutureWatcher<T>(this);
        QObject::connect(beobachter, &QFutureWatcherBase::finished, this, [this, beobachter, generation, oeffnung] {
            beobachter->deleteLater();
            QFuture<T> f = beobachter->future();
            try {
                // Throws what the loader threw.
                f.waitForFinished();
            } catch (...) {
                _fehlgeschlagen(generation, oeffnung, std::current_exception());
                return;
            }
            if (f.isCanceled() || f.resultCount() == 0) {
                // A read given up with the store's closing is repeated once it is open again.
                if (oeffnung != Repo::i().oeffnungen())
                    _fehlgeschlagen(generation, oeffnung, {});
                _beendet(generation);
                return;
            }
            _uebernehme(generation, f.result());
            _beendet(generation);
        });
        beobachter->setFuture(zukunft);
    }

private:
    void _uebernehme(int generation, T wert)
    {
        if (!_aktuell(generation))
            return;
        m_daten = std::move(wert);
        try {
            if (m_builder)
                _setzeInhalt(m_builder(*m_daten));
            else if (m_anwender)
                m_anwender(*m_daten);
            _vergissGroessen();
        } catch (...) {
            _fehlgeschlagen(generation, Repo::i().oeffnungen(), std::current_exception());
            return;
        }
        _geladen();
    }

    SofortLoader m_sofort;
    Loader m_spaeter;
    Builder m_builder;
    Anwender m_anwender;
    std::optional<T> m_daten;
};

// Deduces the value type from the loader: repoBuilder([] { return Repo::i().firma(); }, ...).
template <typename L, typename B>
auto *repoBuilder(L loader, B builder, QWidget *parent = nullptr)
{
    using T = std::invoke_result_t<L>;
    return new RepoBuilder<T>(typename RepoBuilder<T>::SofortLoader(std::move(loader)),
                              typename RepoBuilder<T>::Builder(std::move(builder)), parent);
}
template <typename L, typename A>
auto *repoBuilder(L loader, QWidget *inhalt, A anwender, QWidget *parent = nullptr)
{
    using T = std::invoke_result_t<L>;
    return new RepoBuilder<T>(typename RepoBuilder<T>::SofortLoader(std::move(loader)), inhalt,
                              typename RepoBuilder<T>::Anwender(std::move(anwender)), parent);
}
