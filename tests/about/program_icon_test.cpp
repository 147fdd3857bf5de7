#include "about/ProgramIcon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

using namespace vitaro;

namespace {

// Every size of the icon is a picture of its own, drawn at exactly that size: a sheet on a
// transparent ground.
TEST(ProgramIconTest, HoldsEverySizeAsItsOwnPicture)
{
    const QIcon icon = about::programIcon();
    ASSERT_FALSE(icon.isNull());
    QList<int> sizes;
    for (const QSize& size : icon.availableSizes())
        sizes << size.width();
    EXPECT_EQ(sizes, about::kIconSizes);
    for (const int size : about::kIconSizes) {
        SCOPED_TRACE(size);
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_EQ(qAlpha(image.pixel(0, size - 1)), 0) << "the corner is transparent";
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << "the sheet is opaque";
    }
}

} // namespace
