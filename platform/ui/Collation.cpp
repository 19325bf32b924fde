// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/Collation.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Cp1252.h"

namespace {

int Compare(const QString& a, const QString& b) { return FinnishCollator().compare(a, b); }

// Finnish order compares two names by their letters first (a letter and its
// accented forms alike, upper and lower case alike), and only where every
// letter agrees, by their accents from the left. A name whose characters
// each weigh as one letter with at most one accent therefore has a sort key
// made of its letter weights, a zero, then its accent weights: it orders
// such names exactly as the collator does, and is far faster to make than
// the collator's own key. The weights are read from the collator for every
// character that Windows-1252 holds. A character that it weighs in any
// other way (one that it ignores, or one that stands for two letters, as
// "ß" does) gets none, and a name with it sorts on the collator's key.
class LetterWeights {
public:
    LetterWeights() {
        const std::vector<QChar> order = Characters();
        if (order.empty()) {
            return;
        }
        m_lowest = order.front();
        m_highest = order.back();
        // In the collator's order each character weighs as the one before
        // it, or is an accented form of the letter before it, or is the next
        // letter.
        std::vector<std::vector<QChar>> letters;
        unsigned char accent = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            const QChar c = order[i];
            if (i > 0 && Compare(QString(order[i - 1]), QString(c)) == 0) {
                m_weights[c.unicode()] = m_weights[order[i - 1].unicode()];
            } else if (i > 0 && Compare(QString(c) + m_lowest,
                                        QString(letters.back().front()) + m_highest) < 0) {
                m_weights[c.unicode()] = {static_cast<unsigned char>(letters.size()), ++accent};
            } else if (letters.size() < 0xFF) {
                letters.emplace_back();
                accent = 1;
                m_weights[c.unicode()] = {static_cast<unsigned char>(letters.size()), accent};
            } else {
                break;
            }
            letters.back().push_back(c);
        }
        for (size_t letter = 0; letter < letters.size(); ++letter) {
            if (letter > 0 && Compare(QString(letters[letter - 1].front()) + m_highest,
                                      QString(letters[letter].front()) + m_lowest) >= 0) {
                Drop(letters[letter]);
            }
            DropMisweighedAccents(letters[letter]);
        }
        DropJoiners(order, letters);
    }

    // Whether every character of text has weights here.
    bool Weighs(const QString& text) const {
        return std::all_of(text.begin(), text.end(), [this](QChar c) {
            return c.unicode() < m_weights.size() && m_weights[c.unicode()].letter != 0;
        });
    }

    // Appends the key of text to keys.
    void AppendKey(const QString& text, std::string& keys) const {
        const size_t start = keys.size();
        const size_t length = static_cast<size_t>(text.size());
        keys.resize(start + 2 * length + 1, '\0');
        char* const letters = keys.data() + start;
        char* const accents = letters + length + 1;
        // Plain letters at the end weigh least, and can be left out.
        size_t end = length + 1;
        for (size_t i = 0; i < length; ++i) {
            const Weight weight = m_weights[text[static_cast<qsizetype>(i)].unicode()];
            letters[i] = static_cast<char>(weight.letter);
            accents[i] = static_cast<char>(weight.accent);
            if (weight.accent > 1) {
                end = length + 2 + i;
            }
        }
        keys.resize(start + end);
    }

private:
    struct Weight {
        unsigned char letter = 0;
        unsigned char accent = 0;
    };

    // Every printable character of Windows-1252 that the collator does not
    // ignore, in the collator's order.
    static std::vector<QChar> Characters() {
        std::vector<QChar> characters;
        for (int byte = 0x20; byte <= 0xFF; ++byte) {
            const QChar c(
                static_cast<char16_t>(cp1252::CodePointOf(static_cast<unsigned char>(byte))));
            if (c.isPrint() && Compare(QString(c), QString()) != 0) {
                characters.push_back(c);
            }
        }
        std::stable_sort(characters.begin(), characters.end(),
                         [](QChar a, QChar b) { return Compare(QString(a), QString(b)) < 0; });
        return characters;
    }

    // A character that joins the letter before it into another (as "l·"
    // does) weighs differently there, and gets no weights.
    void DropJoiners(const std::vector<QChar>& order,
                     const std::vector<std::vector<QChar>>& letters) {
        std::vector<QChar> joiners;
        for (const QChar c : order) {
            const unsigned char letter = m_weights[c.unicode()].letter;
            if (letter == 0 || letter == m_weights[m_lowest.unicode()].letter) {
                continue;
            }
            for (const std::vector<QChar>& forms : letters) {
                const QString before(forms.front());
                if (Compare(before + c, before + m_lowest) <= 0) {
                    joiners.push_back(c);
                    break;
                }
            }
        }
        Drop(joiners);
    }

    void Drop(const std::vector<QChar>& forms) {
        for (const QChar form : forms) {
            m_weights[form.unicode()] = Weight();
        }
    }

    // The forms of one letter, the plain letter first. An accented form must
    // weigh as that one letter with one accent, read from the left ("ß",
    // which stands for two letters, does not), and its accent must weigh
    // more than whatever any form of the letter adds in the next place.
    void DropMisweighedAccents(const std::vector<QChar>& forms) {
        const QString plain(forms.front());
        std::vector<QChar> kept;
        std::vector<QChar> dropped;
        for (const QChar form : forms) {
            const QString accented(form);
            const bool fits = m_weights[form.unicode()].accent <= 1 ||
                              (Compare(accented, plain + m_lowest) < 0 &&
                               Compare(accented + plain, plain + accented) > 0);
            (fits ? kept : dropped).push_back(form);
        }
        for (const QChar form : kept) {
            const QString accented(form);
            if (m_weights[form.unicode()].accent > 1 &&
                !std::all_of(kept.begin(), kept.end(), [&](QChar other) {
                    return Compare(plain + QString(other), accented + plain) < 0;
                })) {
                dropped.push_back(form);
            }
        }
        Drop(dropped);
    }

    std::array<Weight, 0x2200> m_weights{};
    QChar m_lowest;
    QChar m_highest;
};

const LetterWeights& Weights() {
    static const LetterWeights weights;
    return weights;
}

// The rows' indexes in the order of their collator keys; rows of equal keys
// keep their order.
std::vector<qsizetype> OrderByCollatorKeys(const QStringList& rows,
                                           const std::vector<qsizetype>& indexes) {
    std::vector<QCollatorSortKey> keys;
    keys.reserve(indexes.size());
    for (const qsizetype row : indexes) {
        keys.push_back(FinnishCollator().sortKey(rows[row]));
    }
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    for (qsizetype& position : order) {
        position = indexes[static_cast<size_t>(position)];
    }
    return order;
}

// The rows' indexes in the order of their letter weight keys; rows of equal
// keys keep their order. The keys lie end to end in one buffer, and each
// row's first eight key bytes are also held as one number beside its place
// in the sort: most pairs differ there, so a sort of many rows compares
// them as numbers, without reaching into the buffer or allocating per row.
std::vector<qsizetype> OrderByLetterWeights(const QStringList& rows,
                                            const std::vector<qsizetype>& indexes,
                                            const LetterWeights& weights) {
    struct Entry {
        uint64_t head;  // the first eight key bytes, the first one highest
        size_t start;
        size_t length;
        size_t position;  // in indexes
    };
    std::string keys;
    std::vector<Entry> entries;
    entries.reserve(indexes.size());
    for (const qsizetype row : indexes) {
        const size_t start = keys.size();
        weights.AppendKey(rows[row], keys);
        const size_t length = keys.size() - start;
        uint64_t head = 0;
        for (size_t i = 0; i < sizeof head; ++i) {
            head = head << 8 | (i < length ? static_cast<unsigned char>(keys[start + i]) : 0);
        }
        entries.push_back({head, start, length, entries.size()});
    }
    const std::string_view all(keys);
    std::sort(entries.begin(), entries.end(), [all](const Entry& a, const Entry& b) {
        if (a.head != b.head) {
            return a.head < b.head;
        }
        const int order = all.substr(a.start, a.length).compare(all.substr(b.start, b.length));
        return order < 0 || (order == 0 && a.position < b.position);
    });
    std::vector<qsizetype> order;
    order.reserve(entries.size());
    for (const Entry& entry : entries) {
        order.push_back(indexes[entry.position]);
    }
    return order;
}

}  // namespace

const QCollator& FinnishCollator() {
    static const QCollator collator = [] {
        QCollator finnish(QLocale(QLocale::Finnish, QLocale::Finland));
        finnish.setCaseSensitivity(Qt::CaseInsensitive);
        return finnish;
    }();
    return collator;
}

// Either kind of key compares each pair with a plain byte compare, so a long
// list sorts in N log N cheap steps. The few rows that need the collator's
// keys are sorted on their own and then put in their places among the
// others.
std::vector<qsizetype> CollationOrder(const QStringList& rows) {
    const LetterWeights& weights = Weights();
    std::vector<qsizetype> weighed;
    std::vector<qsizetype> others;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        (weights.Weighs(rows[row]) ? weighed : others).push_back(row);
    }
    const std::vector<qsizetype> plainOrder = OrderByLetterWeights(rows, weighed, weights);
    if (others.empty()) {
        return plainOrder;
    }
    const std::vector<qsizetype> otherOrder = OrderByCollatorKeys(rows, others);
    // Rows that compare equal stay in the order they came in.
    const auto before = [&rows](qsizetype a, qsizetype b) {
        const int order = Compare(rows[a], rows[b]);
        return order < 0 || (order == 0 && a < b);
    };
    std::vector<qsizetype> order;
    order.reserve(static_cast<size_t>(rows.size()));
    // A few rows each find their place by halving; many are merged in.
    const double halvings = std::log2(static_cast<double>(rows.size()));
    if (static_cast<double>(otherOrder.size()) * halvings < static_cast<double>(rows.size())) {
        auto next = plainOrder.begin();
        for (const qsizetype other : otherOrder) {
            const auto place = std::lower_bound(next, plainOrder.end(), other, before);
            order.insert(order.end(), next, place);
            order.push_back(other);
            next = place;
        }
        order.insert(order.end(), next, plainOrder.end());
    } else {
        std::merge(plainOrder.begin(), plainOrder.end(), otherOrder.begin(), otherOrder.end(),
                   std::back_inserter(order), before);
    }
    return order;
}

QStringList SortedByCollation(const QStringList& rows) {
    QStringList sorted;
    sorted.reserve(rows.size());
    for (const qsizetype row : CollationOrder(rows)) {
        sorted.push_back(rows[row]);
    }
    return sorted;
}
