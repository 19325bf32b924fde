// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/text/Cp1252.h"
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
    // Names in letters, digits and blanks alone; with the hyphens, the
    // apostrophes and the accented letters of Finnish, Swedish and Sami
    // names; with the characters that weigh as two letters ("ß", "œ", "½")
    // or join the letter before them ("l·l"); and in any character that
    // Windows-1252 holds.
    const QString plain = QString::fromUtf8(" 019AaBbOoVvWwYyZzÅåÄäÖö");
    const QString names = plain + QString::fromUtf8("-'’ÁáŠšŽžÉéÜüÆæØøLl");
    QString anything;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const QChar c(static_cast<char16_t>(cp1252::CodePointOf(static_cast<unsigned char>(byte))));
        if (c.isPrint()) {
            anything += c;
        }
    }
    for (const QString& letters : {plain, names, names + QString::fromUtf8("ßœ½·.…"), anything}) {
        SCOPED_TRACE(letters.toStdString());
        const QStringList rows = tricky + RandomNames(letters, 3000);
        EXPECT_EQ(SortedByCollation(rows), ByTheCollator(rows));
    }
}

TEST(Collation, ANameThatOnlyTheCollatorWeighsFindsItsPlaceAmongPlainNames) {
    QStringList rows = RandomNames(QString::fromUtf8(" aeilnostuyäö-"), 2000);
    rows.insert(700, QString::fromUtf8("Straße"));
    rows.insert(100, QString::fromUtf8("Cella·l"));
    // A soft hyphen counts for nothing: the three names compare equal, and
    // keep the order they came in.
    rows.insert(1500, "Harmaahaikara");
    rows.insert(1000, QString::fromUtf8("Harmaa\u00ADhaikara"));
    rows.insert(500, "harmaahaikara");
    EXPECT_EQ(SortedByCollation(rows), ByTheCollator(rows));
}

}  // namespace
