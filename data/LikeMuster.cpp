#include "LikeMuster.h"

#include <algorithm>

namespace {

// The engine's three outcomes: no match after a "%" means no later split can match either.
enum class Ergebnis { Treffer, Fehlschlag, FehlschlagNachProzent };

// A plain loop: the texts are short, and the library's search costs more in its call than in its scan.
QStringView bisNul(QStringView text)
{
    const char16_t *anfang = text.utf16();
    return QStringView(anfang, std::find(anfang, anfang + text.size(), u'\0'));
}

// The character at i (a whole code point) and i moved past it; 0 at the end.
char32_t lies(QStringView s, qsizetype &i)
{
    if (i >= s.size())
        return 0;
    const char16_t c = s[i++].unicode();
    if (QChar::isHighSurrogate(c) && i < s.size() && QChar::isLowSurrogate(s[i].unicode()))
        return QChar::surrogateToUcs4(c, s[i++].unicode());
    return c;
}

char32_t klein(char32_t c)
{
    return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
}

char32_t gross(char32_t c)
{
    return c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c;
}

Ergebnis vergleiche(QStringView muster, qsizetype m, QStringView text, qsizetype t)
{
    char32_t c;
    while ((c = lies(muster, m)) != 0) {
        if (c == u'%') {
            // Further "%" add nothing; each "_" among them takes one character.
            while ((c = lies(muster, m)) == u'%' || c == u'_') {
                if (c == u'_' && lies(text, t) == 0)
                    return Ergebnis::FehlschlagNachProzent;
            }
            if (c == 0)
                return Ergebnis::Treffer;
            // Each place where the next pattern character stands is tried in turn.
            if (c < 0x80) {
                const char16_t a = char16_t(gross(c));
                const char16_t b = char16_t(klein(c));
                for (;;) {
                    while (t < text.size() && text[t].unicode() != a && text[t].unicode() != b)
                        ++t;
                    if (t >= text.size())
                        break;
                    ++t;
                    const Ergebnis e = vergleiche(muster, m, text, t);
                    if (e != Ergebnis::Fehlschlag)
                        return e;
                }
            } else {
                char32_t c2;
                while ((c2 = lies(text, t)) != 0) {
                    if (c2 != c)
                        continue;
                    const Ergebnis e = vergleiche(muster, m, text, t);
                    if (e != Ergebnis::Fehlschlag)
                        return e;
                }
            }
            return Ergebnis::FehlschlagNachProzent;
        }
        const char32_t c2 = lies(text, t);
        if (c == c2)
            continue;
        if (c < 0x80 && c2 < 0x80 && klein(c) == klein(c2))
            continue;
        if (c == u'_' && c2 != 0)
            continue;
        return Ergebnis::Fehlschlag;
    }
    return t >= text.size() ? Ergebnis::Treffer : Ergebnis::Fehlschlag;
}

} // namespace

LikeMuster::LikeMuster(const QString &muster) : m_muster(bisNul(muster).toString()) {}

bool LikeMuster::passt(QStringView text) const
{
    return vergleiche(m_muster, 0, bisNul(text), 0) == Ergebnis::Treffer;
}
