// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/window/ProgressOrder.h"

#include <QStringList>
#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/ui/Collation.h"
#include "platform/ui/QtText.h"

namespace {

// Each name's place in Finnish order, so that a sort compares numbers.
class FinnishRank {
public:
    explicit FinnishRank(const std::vector<std::string>& names) {
        QStringList rows;
        std::unordered_map<QString, std::string> nameOf;
        for (const std::string& name : names) {
            const QString row = ToQString(name);
            if (nameOf.emplace(row, name).second) {
                rows.push_back(row);
            }
        }
        int place = 0;
        for (const QString& row : SortedByCollation(rows)) {
            m_rank.emplace(nameOf.at(row), place++);
        }
    }

    int operator()(const std::string& name) const { return m_rank.at(name); }

private:
    std::unordered_map<std::string, int> m_rank;
};

}  // namespace

std::vector<BirdFigures> HardestFirst(std::vector<BirdFigures> birds) {
    std::vector<std::string> names;
    names.reserve(birds.size());
    for (const BirdFigures& bird : birds) {
        names.push_back(bird.name);
    }
    const FinnishRank rank(names);
    std::sort(birds.begin(), birds.end(), [&rank](const BirdFigures& a, const BirdFigures& b) {
        // right / asked compared without rounding
        const int64_t left = a.right * b.asked;
        const int64_t right = b.right * a.asked;
        return left != right ? left < right : rank(a.name) < rank(b.name);
    });
    return birds;
}

std::vector<ConfusionFigures> MostConfusedFirst(std::vector<ConfusionFigures> confusions) {
    std::vector<std::string> names;
    names.reserve(confusions.size() * 2);
    for (const ConfusionFigures& c : confusions) {
        names.push_back(c.bird);
        names.push_back(c.answer);
    }
    const FinnishRank rank(names);
    std::sort(confusions.begin(), confusions.end(),
              [&rank](const ConfusionFigures& a, const ConfusionFigures& b) {
                  if (a.times != b.times) {
                      return a.times > b.times;
                  }
                  if (a.bird != b.bird) {
                      return rank(a.bird) < rank(b.bird);
                  }
                  return rank(a.answer) < rank(b.answer);
              });
    return confusions;
}

QString SharePercent(int64_t right, int64_t answers) {
    const int64_t percent = answers > 0 ? (right * 200 + answers) / (answers * 2) : 0;
    return QString::number(percent) + QStringLiteral(" %");
}
