#include "platform/ui/Collation.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Most names are written in the letters of the alphabet, digits and blanks.
// Finnish order compares such names letter by letter, each letter on a
// single weight (upper and lower case alike), so a string of those weights is
// a sort key that orders them exactly as the collator does, and far faster
// to make than the collator's own. The weights are read from the collator
// itself; should it weigh these letters in any other way, every sort takes
// its own keys.
class LetterWeights {
public:
    LetterWeights() {
        const QString letters = QString::fromUtf8(
            " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzÅÄÖåäö");
        std::vector<QChar> order(letters.begin(), letters.end());
        std::stable_sort(order.begin(), order.end(), [](QChar a, QChar b) {
            return FinnishCollator().compare(QString(a), QString(b)) < 0;
        });
        char weight = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            if (i == 0 ||
                FinnishCollator().compare(QString(order[i - 1]), QString(order[i])) != 0) {
                ++weight;
            }
            m_weights[order[i].unicode()] = weight;
        }
        m_usable = WeighAsTheCollatorDoes(order);
    }

    // Whether every character of text has a weight of its own here.
    bool Weighs(const QString& text) const {
        return m_usable && std::all_of(text.begin(), text.end(), [this](QChar c) {
                   return c.unicode() < m_weights.size() && m_weights[c.unicode()] != 0;
               });
    }

    std::string KeyOf(const QString& text) const {
        std::string key(static_cast<size_t>(text.size()), '\0');
        for (qsizetype i = 0; i < text.size(); ++i) {
            key[static_cast<size_t>(i)] = m_weights[text[i].unicode()];
        }
        return key;
    }

private:
    // Each letter is greater than the one before it at the first level, where
    // the letters after it cannot outweigh the difference, and none is ignored.
    bool WeighAsTheCollatorDoes(const std::vector<QChar>& order) const {
        const QChar lowest = order.front();
        const QChar highest = order.back();
        for (size_t i = 1; i < order.size(); ++i) {
            if (m_weights[order[i - 1].unicode()] == m_weights[order[i].unicode()]) {
                continue;
            }
            if (FinnishCollator().compare(QString(order[i - 1]) + highest,
                                          QString(order[i]) + lowest) >= 0) {
                return false;
            }
        }
        return FinnishCollator().compare(QString(lowest), QString()) > 0;
    }

    std::array<char, 0x100> m_weights{};
    bool m_usable = false;
};

const LetterWeights& Weights() {
    static const LetterWeights weights;
    return weights;
}

// The row indexes in the order of the rows' keys; rows of equal keys keep
// their order.
template <typename Key, typename MakeKey>
std::vector<qsizetype> OrderBy(const QStringList& rows, MakeKey makeKey) {
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (const QString& row : rows) {
        keys.push_back(makeKey(row));
    }
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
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
// list sorts in N log N cheap steps.
QStringList SortedByCollation(const QStringList& rows) {
    const LetterWeights& weights = Weights();
    const bool plain = std::all_of(rows.begin(), rows.end(),
                                   [&weights](const QString& row) { return weights.Weighs(row); });
    const std::vector<qsizetype> order =
        plain ? OrderBy<std::string>(rows,
                                     [&weights](const QString& row) { return weights.KeyOf(row); })
              : OrderBy<QCollatorSortKey>(
                    rows, [](const QString& row) { return FinnishCollator().sortKey(row); });
    QStringList sorted;
    sorted.reserve(rows.size());
    for (const qsizetype row : order) {
        sorted.push_back(rows[row]);
    }
    return sorted;
}
