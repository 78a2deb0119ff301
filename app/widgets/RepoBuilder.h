#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

class LadeKreis;
class QStackedLayout;

// Shows stored data. Loads at once, again after every change notification of the store and on
// every neuLaden() or new loader; only the result of the newest load started is applied. Until the
// first result a spinner stands in the content's place; later loads keep the last result visible.
// A failing loader changes nothing on screen.
class RepoBuilderBasis : public QWidget
{
    Q_OBJECT

public:
    bool geladen() const { return m_geladen; }
    int generation() const { return m_generation; }

    // Starts one load (_neuLaden); the loader runs from the event loop, never inside the caller.
    void neuLaden();

signals:
    // After each applied result.
    void angewendet();

protected:
    explicit RepoBuilderBasis(QWidget *parent);

    virtual void _laden(int generation) = 0;
    // Called with the generation a result belongs to; false when it is to be dropped.
    bool _aktuell(int generation) const { return generation == m_generation; }
    void _setzeInhalt(QWidget *inhalt);
    void _geladen();

private:
    QStackedLayout *m_stapel;
    QWidget *m_warten;
    QPointer<QWidget> m_inhalt;
    int m_generation = 0;
    bool m_geladen = false;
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
        if (m_sofort) {
            std::optional<T> wert;
            try {
                wert = m_sofort();
            } catch (...) {
                return;
            }
            _uebernehme(generation, std::move(*wert));
            return;
        }
        QFuture<T> zukunft;
        try {
            zukunft = m_spaeter();
        } catch (...) {
            return;
        }
        auto *beobachter = new QFutureWatcher<T>(this);
        QObject::connect(beobachter, &QFutureWatcherBase::finished, this, [this, beobachter, generation] {
            beobachter->deleteLater();
            const QFuture<T> f = beobachter->future();
            if (f.isCanceled() || f.resultCount() == 0)
                return;
            try {
                _uebernehme(generation, f.result());
            } catch (...) {
                // The loader failed: what is shown stays.
            }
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
        } catch (...) {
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
