// Memos that hold their text until shown: what they read back is what a shown memo reads,
// and any other change of their text wins.

#include "TestSupport.h"
#include "editor/ControlText.h"
#include "editor/MemoEdit.h"
#include "editor/Widgets.h"

#include <QTextDocument>

#include <gtest/gtest.h>

using namespace vitaro;

namespace {

struct Memos {
    QWidget window;
    QPlainTextEdit* held = widgets::memo(&window, QStringLiteral("held"), QString(), false);
    QPlainTextEdit* shown = widgets::memo(&window, QStringLiteral("shown"), QString(), true);
    Memos() { qobject_cast<MemoEdit*>(held)->holdTextsUntilShown(); }
};

TEST(MemoEdit, HeldTextReadsAsAShownMemoReadsIt)
{
    const QString texts[] = {
        QStringLiteral("一行"),
        QStringLiteral("a\r\nb\rc\nd"),
        QStringLiteral("行\u2028区切り\u2029段落\r\n\r\n"),
        QStringLiteral(" \u00a0\t 空白だけ "),
        QStringLiteral("枠\uFDD0の\uFDD1印\uFFFC\u0001"),
        QString(QStringLiteral("a")).repeated(100000),
    };
    for (const QString& text : texts) {
        Memos m;
        setMemoText(m.held, text);
        setMemoText(m.shown, text);
        EXPECT_EQ(memoText(m.held), memoText(m.shown)) << text.left(40).toStdString();
        // Nothing was given to the editor to lay out.
        EXPECT_TRUE(m.held->document()->isEmpty());
    }
}

TEST(MemoEdit, AnyOtherChangeOfTheTextDropsTheHeldOne)
{
    Memos m;
    setMemoText(m.held, QStringLiteral("長い自己紹介"));
    m.held->clear();
    EXPECT_EQ(memoText(m.held), QString());

    setMemoText(m.held, QStringLiteral("長い自己紹介"));
    m.held->setPlainText(QStringLiteral("別の文"));
    EXPECT_EQ(memoText(m.held), QStringLiteral("別の文"));

    setMemoText(m.held, QString());
    EXPECT_EQ(memoText(m.held), QString());
}

TEST(MemoEdit, ShowingTheMemoPutsTheTextInItsEditor)
{
    Memos m;
    setMemoText(m.held, QStringLiteral("一行目\r\n二行目"));
    m.window.show();
    EXPECT_EQ(m.held->toPlainText(), QStringLiteral("一行目\n二行目"));
    EXPECT_EQ(memoText(m.held), QStringLiteral("一行目\r\n二行目"));
    // A shown memo takes texts at once.
    setMemoText(m.held, QStringLiteral("三"));
    EXPECT_EQ(m.held->toPlainText(), QStringLiteral("三"));
    EXPECT_FALSE(qobject_cast<MemoEdit*>(m.held)->heldText().has_value());
}

} // namespace
