/*
 * Builds the three forms over scripted dialogs and a temporary folder, then checks how they stand
 * before anything is shown: their names, their pointers to each other, the parent, the working
 * folder path, and that no dialog was asked.
 */
#include "TestSupport.h"
#include "about/TForm3.h"
#include "app/VitaroApp.h"
#include "editor/TForm1.h"
#include "ScriptedDialogs.h"
#include "service/TForm2.h"

#include <QFileInfo>

using namespace vitaro;

namespace {

TEST(Forms, TheThreeFormsAreMadeAndWired)
{
    test::TempDir tmp;
    ScriptedDialogs dialogs;
    Forms forms(dialogs, tmp.path());
    TForm1& f1 = forms.form1();
    EXPECT_EQ(f1.objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(forms.form2().objectName(), QStringLiteral("Form2"));
    EXPECT_EQ(forms.form3().objectName(), QStringLiteral("Form3"));
    EXPECT_EQ(f1.Form2, &forms.form2());
    EXPECT_EQ(f1.Form3, &forms.form3());
    EXPECT_EQ(forms.form3().parentWidget(), &f1);
    // The path ends with a slash, and both forms must hold the same text.
    EXPECT_EQ(f1.AppDir, tmp.path() + QStringLiteral("/temp/"));
    EXPECT_EQ(forms.form2().AppDir, f1.AppDir);
    EXPECT_FALSE(f1.isVisible());
    EXPECT_FALSE(forms.form3().isVisible());
    EXPECT_TRUE(dialogs.calls().isEmpty());
}

} // namespace
