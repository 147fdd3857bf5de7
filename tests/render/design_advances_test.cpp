#include "render/DesignAdvances.h"

#include <QFont>
#include <QRawFont>
#include <QString>

#include <gtest/gtest.h>

namespace xl::render {
namespace {

QRawFont cjkFace(bool bold)
{
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(1000);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoFontMerging));
    if (bold)
        font.setWeight(QFont::Bold);
    return QRawFont::fromFont(font);
}

// Every 37th character of the Basic Multilingual Plane the face draws (kana, ideographs, Latin,
// full-width forms, ...), at the sizes sheets use and at odd ones: the same advance as Qt's
// design metrics give, to the 64th of a pixel, in both weights.
TEST(DesignAdvances, GiveQtsDesignAdvancesAtEverySize)
{
    for (const bool bold : {false, true}) {
        const QRawFont face = cjkFace(bold);
        ASSERT_TRUE(face.isValid());
        const DesignAdvances advances(face);
        ASSERT_TRUE(advances.valid());
        QList<quint32> glyphs;
        for (char32_t c = 0x20; c < 0x10000; c += 37) {
            if (QChar::isSurrogate(c))
                continue;
            const QString text = QString::fromUcs4(&c, 1);
            quint32 glyph[2] = {0, 0};
            int count = 2;
            if (face.glyphIndexesForChars(text.constData(), int(text.size()), glyph, &count) &&
                count == 1 && glyph[0] != 0)
                glyphs << glyph[0];
        }
        glyphs << 0; // .notdef
        ASSERT_GT(glyphs.size(), 1000);
        for (const int pixels : {1, 7, 37, 180, 200, 210, 220, 333, 1000, 4000}) {
            QRawFont sized = face;
            sized.setPixelSize(pixels);
            const QList<QPointF> qt =
                sized.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
            ASSERT_EQ(qt.size(), glyphs.size());
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                ASSERT_EQ(advances.advance(glyphs[i], pixels), qt[i].x())
                    << "glyph " << glyphs[i] << " at " << pixels << " px, bold " << bold;
        }
    }
}

TEST(DesignAdvances, AFontWithoutTablesGivesNone)
{
    EXPECT_FALSE(DesignAdvances().valid());
    EXPECT_FALSE(DesignAdvances(QRawFont()).valid());
}

} // namespace
} // namespace xl::render
