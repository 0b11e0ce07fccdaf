#include <gtest/gtest.h>

#include <algorithm>

#include "InvoiceFixtures.h"
#include "TestFrame.h"
#include "render/InvoiceBlocks.h"

namespace {

const char* const kCaption = "GiroCode \u2013 mit der Banking-App scannen";

struct TCodeBox {
    double Left = 1e9, Top = 1e9, Right = 0, Bottom = 0;
    int Modules = 0;
};

// The extent of the black modules on a page.
TCodeBox CodeOn(const TPageDrawing& page)
{
    TCodeBox box;
    for (const TPageRect& r : page.Rects)
        if (r.Color == TRgb{0, 0, 0}) {
            box.Left = std::min(box.Left, r.X);
            box.Top = std::min(box.Top, r.Y);
            box.Right = std::max(box.Right, r.X + r.W);
            box.Bottom = std::max(box.Bottom, r.Y + r.H);
            ++box.Modules;
        }
    return box;
}

TEST(GiroCodeBlock, UnderThePaymentRowsAlignedWithTheLabelsCaptionBelow)
{
    const TXInvoice inv = SampleInvoice();
    TTestFrame t(inv);
    t.Frame.MoveTo(30);
    DrawPayment(t.Frame, inv);
    const double afterRows = t.Frame.Y();
    DrawGiroCode(t.Frame, inv);

    const TPageDrawing page = t.Page(0);
    const TCodeBox code = CodeOn(page);
    ASSERT_GT(code.Modules, 0);
    const TPageText* lastRow = page.Find("Verwendungszweck");
    ASSERT_TRUE(lastRow);
    EXPECT_GT(code.Top, lastRow->Y + 1.5) << "clear of the last row's descenders";
    EXPECT_NEAR(code.Left, 20, 0.01);
    // About 32 mm with the quiet zone, so the symbol itself spans 26 to 30 mm.
    EXPECT_GT(code.Right - code.Left, 26);
    EXPECT_LT(code.Right - code.Left, 30);
    EXPECT_NEAR(code.Bottom - code.Top, code.Right - code.Left, 0.01);

    const TPageText* caption = page.Find(kCaption);
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->X, 20);
    EXPECT_EQ(caption->Size, 7.5);
    EXPECT_GT(caption->Y - 7.5 * 25.4 / 72 * 0.72, code.Bottom + 1.5) << "the caption stays out of the quiet zone";
    EXPECT_GT(t.Frame.Y(), caption->Y) << "the next block starts below the caption";
    EXPECT_LT(t.Frame.Y() - afterRows, 40);
}

TEST(GiroCodeBlock, NearThePageBottomMovesWholeToTheNextPage)
{
    const TXInvoice inv = SampleInvoice();
    TTestFrame t(inv);
    t.Frame.MoveTo(240);
    DrawGiroCode(t.Frame, inv);
    ASSERT_EQ(t.PageCount(), 2);
    EXPECT_EQ(CodeOn(t.Page(0)).Modules, 0);
    const TCodeBox code = CodeOn(t.Page(1));
    EXPECT_GT(code.Modules, 0);
    EXPECT_GT(code.Top, 20);
    ASSERT_TRUE(t.Page(1).Find(kCaption));
    EXPECT_LE(t.Page(1).Find(kCaption)->Y, 268);
}

TEST(GiroCodeBlock, WithoutACodeNothingIsDrawnAndTheCursorStays)
{
    TXInvoice inv = SampleInvoice();
    inv.PaymentMeansCode = "59";
    TTestFrame t(inv);
    t.Frame.MoveTo(100);
    DrawGiroCode(t.Frame, inv);
    EXPECT_EQ(t.Frame.Y(), 100);
    EXPECT_TRUE(t.Page(0).Rects.empty());
    EXPECT_TRUE(t.Page(0).Texts.empty());
}

}  // namespace
