#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/ui/Collation.h"

namespace {

// The order that adding the rows one by one into a sorted box gives.
QStringList ByTheCollator(QStringList rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
        return FinnishCollator().compare(a, b) < 0;
    });
    return rows;
}

QStringList RandomNames(const QString& alphabet, int count) {
    std::mt19937 random(7);
    std::uniform_int_distribution<qsizetype> letter(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 6);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QString name;
        for (int n = length(random); n > 0; --n) {
            name += alphabet[letter(random)];
        }
        names.push_back(name);
    }
    return names;
}

TEST(Collation, SortsAsTheFinnishCollatorOrdersAndKeepsTheOrderOfEquals) {
    const QStringList tricky = {
        QString::fromUtf8("Öljy"),
        QString::fromUtf8("ääni"),
        "Zeta",
        "v",
        "W",
        "w",
        "Vw",
        QString::fromUtf8("Åke"),
        QString::fromUtf8("Äke"),
        "aa",
        "AA",
        "Aa",
        "a",
        "",
        " ",
        "a b",
        "ab",
        "a 1",
        "a10",
        "a2",
        "Kevat",
        QString::fromUtf8("Kevät"),
        QString::fromUtf8("kevät"),
        QString::fromUtf8("Kevät 2"),
        "9",
        "0",
    };
    // Names in letters, digits and blanks alone, and the same with letters
    // that the collator weighs in more than one way.
    const QString plain = QString::fromUtf8(" 019AaBbOoVvWwYyZzÅåÄäÖö");
    for (const QString& letters : {plain, plain + QString::fromUtf8("-éüÜ'.")}) {
        SCOPED_TRACE(letters.toStdString());
        const QStringList rows = tricky + RandomNames(letters, 3000);
        EXPECT_EQ(SortedByCollation(rows), ByTheCollator(rows));
    }
}

}  // namespace
