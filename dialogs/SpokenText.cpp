// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/SpokenText.h"

namespace trivo {

namespace {

QChar Accented(QChar vowel) {
    switch (vowel.unicode()) {
        case 'a':
            return QChar(0x00E0);
        case 'e':
            return QChar(0x00E8);
        case 'i':
            return QChar(0x00EC);
        case 'o':
            return QChar(0x00F2);
        case 'u':
            return QChar(0x00F9);
        case 'A':
            return QChar(0x00C0);
        case 'E':
            return QChar(0x00C8);
        default:
            return {};
    }
}

}  // namespace

QString SpokenText(const QString& text) {
    QString spoken;
    spoken.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A word's last letter, then the apostrophe, then the end of the word (not a letter:
        // "l'asso" keeps its elision).
        if (c == QLatin1Char('\'') && i > 0 && !Accented(text[i - 1]).isNull() &&
            (i + 1 == text.size() || !text[i + 1].isLetter())) {
            spoken.back() = Accented(text[i - 1]);
            continue;
        }
        spoken.append(c);
    }
    return spoken;
}

QString LanguageTag(int language) {
    return language == 1 ? QStringLiteral("it") : QStringLiteral("en");
}

}  // namespace trivo
