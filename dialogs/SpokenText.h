// SPDX-License-Identifier: GPL-3.0-or-later
// What the program's texts sound like, as distinct from how some of them are shown. The shown
// Italian texts write an accented final vowel as the vowel and an apostrophe ("Dara'",
// "parita'"); a speech synthesizer reads that as a vowel and a pause, so what is spoken
// carries the accented letter. Also the language tag that a reader can pass on to its voice.
#pragma once

#include <QString>

namespace trivo {

// `text` with every vowel + apostrophe at the end of a word written as the accented vowel
// ("Dara' le carte" -> "Darà le carte"); an elision ("l'esperto") is left as it is.
QString SpokenText(const QString& text);

// The BCP 47 tag of the game's language: "it" for 1, "en" otherwise.
QString LanguageTag(int language);

}  // namespace trivo
