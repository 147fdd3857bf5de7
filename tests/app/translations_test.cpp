/*
 * Loads Qt's translations into the running application, then reads the button labels of an input
 * dialog and a message box to see that they are Japanese.
 */
#include "app/Translations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>

using namespace vitaro;

namespace {

// findChildren goes through the whole widget tree, so buttons inside a nested button box are found
// as well.
QStringList buttonTexts(const QWidget& dialog)
{
    QStringList texts;
    for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        texts << b->text();
    return texts;
}

// Qt's own dialogs read in Japanese once the program has loaded Qt's translations.
TEST(QtTranslations, QtsOwnDialogButtonsReadInJapanese)
{
    ASSERT_TRUE(installQtTranslations(*qApp));
    QInputDialog input;
    input.setLabelText(QStringLiteral("名前"));
    // QInputDialog builds its buttons late, so it is shown before they are read.
    input.show();
    const QStringList inputButtons = buttonTexts(input);
    EXPECT_TRUE(inputButtons.contains(QStringLiteral("キャンセル"))) << inputButtons.join(u',').toStdString();
    EXPECT_FALSE(inputButtons.contains(QStringLiteral("Cancel")));
    input.hide();

    QMessageBox box(QMessageBox::Question, QStringLiteral("ヴィタロ！"), QStringLiteral("保存しますか？"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const QStringList boxButtons = buttonTexts(box);
    EXPECT_TRUE(boxButtons.contains(QStringLiteral("キャンセル"))) << boxButtons.join(u',').toStdString();
    // text() keeps the mnemonic mark, so the label is accepted with (&Y) or without it.
    EXPECT_TRUE(boxButtons.contains(QStringLiteral("はい(&Y)")) || boxButtons.contains(QStringLiteral("はい")))
        << boxButtons.join(u',').toStdString();
}

} // namespace
