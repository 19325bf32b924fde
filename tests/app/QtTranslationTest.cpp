// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <memory>

#include "app/QtTranslation.h"

namespace {

QStringList MenuTexts(QLineEdit& edit) {
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts.push_back(action->text().remove('&').section('\t', 0, 0));
    }
    return texts;
}

// The tests run in the C locale: Qt's words are Finnish all the same.
TEST(QtTranslationTest, AnEditsContextMenuSpeaksFinnish) {
    QLineEdit edit;
    ASSERT_TRUE(MenuTexts(edit).contains("Paste"));
    ASSERT_TRUE(LoadQtTranslation());
    const QStringList texts = MenuTexts(edit);
    EXPECT_TRUE(texts.contains("Kumoa")) << texts.join(", ").toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Liitä"))) << texts.join(", ").toStdString();
    EXPECT_FALSE(texts.contains("Paste"));
}

}  // namespace
