/*
 * Turns spelling into a list of mouth shapes in one pass over the text. Letters are gathered in
 * lower case into a word; a separator ends it, and the word is then read left to right, trying
 * pairs before single letters. Every shape goes through one append step that drops silent letters
 * and merges repeats, so the output holds no two equal neighbours. "Hi, Bob" becomes an optional
 * Rest, E, an optional Rest, MBP, O, MBP and an optional Rest.
 */
#include "platform/lipsync/TextVisemes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace lipsync {
namespace {

struct Spelling {
    std::string_view letters;
    Viseme shape;
};

// Letter pairs read as one sound, tried before single letters.
constexpr std::array<Spelling, 22> kPairs = {{
    {"th", Viseme::Etc}, {"sh", Viseme::Etc}, {"ch", Viseme::Etc}, {"ng", Viseme::Etc}, {"ck", Viseme::Etc},
    {"ph", Viseme::FV},  {"wh", Viseme::WQ},  {"qu", Viseme::WQ},  {"oo", Viseme::U},   {"ou", Viseme::O},
    {"ow", Viseme::O},   {"oa", Viseme::O},   {"au", Viseme::O},   {"aw", Viseme::O},   {"oi", Viseme::O},
    {"oy", Viseme::O},   {"ee", Viseme::E},   {"ea", Viseme::E},   {"ie", Viseme::E},   {"ei", Viseme::E},
    {"ai", Viseme::AI},  {"ay", Viseme::AI},
}};

// Counts y as a vowel, so the final e of "type" is silent just as in "cake".
bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; }

// The shape of one letter at a place in a word; Rest for letters that make no shape of their own.
Viseme LetterShape(const std::string& word, std::size_t i) {
    switch (word[i]) {
        case 'a': return Viseme::AI;
        case 'e':  // a final e after a consonant is silent when a vowel came before ("cake", not "the")
            return i + 1 == word.size() && i >= 2 && !IsVowel(word[i - 1]) &&
                           std::any_of(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(i - 1), IsVowel)
                       ? Viseme::Rest
                       : Viseme::E;
        case 'i': return Viseme::E;
        case 'o': return Viseme::O;
        case 'u': return Viseme::U;
        // Only a y that opens the word is a consonant; elsewhere it sounds like i.
        case 'y': return i == 0 ? Viseme::Etc : Viseme::E;
        case 'b':
        case 'm':
        case 'p': return Viseme::MBP;
        case 'f':
        case 'v': return Viseme::FV;
        case 'l': return Viseme::L;
        case 'w':
        case 'q': return Viseme::WQ;
        case 'h': return Viseme::Rest;  // breath: the mouth takes the next sound's shape
        default: return Viseme::Etc;
    }
}

// Keeps two rules of the list: a Rest in it is optional, and neighbours differ. A required Rest
// stands for a letter without a shape and is dropped, so the letters around it can still merge.
void Append(std::vector<SpokenViseme>& out, SpokenViseme next) {
    if (next.shape == Viseme::Rest && !next.optional) return;
    if (!out.empty() && out.back().shape == next.shape) {
        // A merged entry may be skipped only if both of its parts could be.
        out.back().optional = out.back().optional && next.optional;
        return;
    }
    out.push_back(next);
}

void AppendWord(std::vector<SpokenViseme>& out, const std::string& word) {
    for (std::size_t i = 0; i < word.size();) {
        // The compared length is cut at the word's end, so a lone last letter matches no pair.
        // "queen" reads as qu, ee, n: WQ, E, Etc.
        const auto pair = std::find_if(kPairs.begin(), kPairs.end(), [&](const Spelling& s) {
            return word.compare(i, s.letters.size(), s.letters) == 0;
        });
        if (pair != kPairs.end()) {
            Append(out, {pair->shape, false});
            i += pair->letters.size();
        } else {
            Append(out, {LetterShape(word, i), false});
            ++i;
        }
    }
}

}  // namespace

std::vector<SpokenViseme> TextVisemes(std::string_view text) {
    std::vector<SpokenViseme> out;
    Append(out, {Viseme::Rest, true});
    std::string word;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x80 && std::isalpha(u)) {
            // Apostrophes, digits and bytes of non-ASCII characters fall through both branches:
            // they add nothing and do not end the word, so "don't" is read as "dont".
            word += static_cast<char>(std::tolower(u));
        } else if (c != '\'' && (u < 0x80 && !std::isdigit(u))) {
            AppendWord(out, word);
            word.clear();
            Append(out, {Viseme::Rest, true});
        }
    }
    // The last word has no separator after it to flush it. The closing rest merges with one
    // already there, so an empty text yields a single rest.
    AppendWord(out, word);
    Append(out, {Viseme::Rest, true});
    return out;
}

}  // namespace lipsync
