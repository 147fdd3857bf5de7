#include "render/TextFaces.h"
#include "render/TextLines.h"

#include <QFontMetricsF>
#include <QString>

#include <gtest/gtest.h>

namespace xl::render {
namespace {

using namespace Qt::StringLiterals;

constexpr double kSize = 11.0; // points; the faces are sized in twips

const QString kTexts[] = {
    u"職務経歴書 山田太郎（2019年4月～2021年3月）"_s,
    u"Windows Server 2019 / Oracle 19c, Java, C++"_s,
    u"基本設計書・詳細設計書を作成。移行ツールを作成し、データ移行を完遂。"_s,
    u"No.1 v1.2 AVAWAY"_s,
};

TextFaces settledFaces()
{
    TextFaces faces;
    for (const QString& text : kTexts)
        faces.note(text, true);
    faces.settle();
    return faces;
}

// A run drawn as glyphs advances as Qt's own text drawing of the run does, in each weight (the
// texts are noted in bold, so the bold faces draw them in bold).
TEST(TextFaces, GlyphRunsAdvanceAsQtsTextDoes)
{
    const TextFaces faces = settledFaces();
    for (const bool bold : {false, true}) {
        for (const QString& text : kTexts) {
            for (const TextFaces::Run& run : faces.runs(text, bold)) {
                ASSERT_NE(run.face, TextFaces::kFallback) << text.toStdString();
                EXPECT_EQ(faces.isBold(run.face), bold) << text.toStdString();
                const QString part = text.mid(run.start, run.length);
                double width = 0.0;
                const QGlyphRun glyphs = faces.glyphRun(run.face, part, kSize, &width);
                EXPECT_EQ(glyphs.glyphIndexes().size(), part.size());
                EXPECT_NEAR(width,
                            QFontMetricsF(faces.font(run.face, kSize)).horizontalAdvance(part),
                            1e-6)
                    << part.toStdString() << (bold ? " bold" : "");
            }
        }
    }
}

// Characters noted only in the regular weight never open a bold face: asked for in bold, they
// are drawn in the regular one.
TEST(TextFaces, BoldFacesOnlyForTextNotedInBold)
{
    TextFaces faces;
    faces.note(u"職務経歴書"_s);
    faces.note(u"山田"_s, true);
    faces.settle();
    EXPECT_FALSE(faces.isBold(faces.faceOf(U'職', true)));
    EXPECT_TRUE(faces.isBold(faces.faceOf(U'山', true)));
    EXPECT_FALSE(faces.isBold(faces.faceOf(U'山', false)));
}

// A paragraph that fits stays one line; one a little too wide for the line breaks, and no
// line but a single character's is wider than the line. Widths are tried around each text's
// own width, where measuring and laying out must agree.
TEST(TextLines, WrapsAroundTheParagraphsOwnWidth)
{
    const TextFaces faces = settledFaces();
    for (const bool bold : {false, true}) {
        for (const QString& text : kTexts) {
            const double natural = naturalWidth(text, faces, kSize, bold);
            for (const double delta : {-200.0, -3.0, -0.6, -0.1, 0.0, 0.1, 0.6, 3.0}) {
                const double width = natural + delta;
                const std::vector<QString> lines =
                    layOutLines(text, faces, kSize, width, true, bold);
                QString joined;
                for (const QString& line : lines) {
                    joined += line;
                    if (line.trimmed().size() > 1) {
                        EXPECT_LE(faces.advance(line.trimmed(), kSize, bold), width + 1e-6)
                            << line.toStdString();
                    }
                }
                EXPECT_EQ(joined, text) << delta;
                if (delta >= 0.6) {
                    EXPECT_EQ(lines.size(), 1u) << text.toStdString() << " +" << delta;
                }
                if (delta < 0.0) {
                    EXPECT_GT(lines.size(), 1u) << text.toStdString() << " " << delta;
                }
            }
        }
    }
}

} // namespace
} // namespace xl::render
