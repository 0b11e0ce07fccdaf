/*
 * Tests how DrawPaymentBlock places the GiroCode square beside the payment rows on a TTestFrame
 * page. It checks that the code's right edge is at 190 and its top is level with the first row.
 * The rows must wrap so they end left of the code's quiet zone, and the caption must sit below
 * both. Each test copies SampleInvoice, moves the frame cursor to a start height, and draws the
 * block with GiroCodeFor's result or std::nullopt. The drawing is then read back through Page,
 * CodeOn and Find. The cases are a block near the page bottom that moves whole to the next page,
 * one taller than a page that starts fresh and breaks row by row, and a block with no code at all.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "InvoiceFixtures.h"
#include "TestFrame.h"
#include "render/InvoiceBlocks.h"
#include "render/girocode/GiroCode.h"

namespace {

// Find matches this text whole, and the dash is the en dash U+2013, so a caption written with a
// plain hyphen would not be found.
const char* const kCaption = "GiroCode \u2013 mit der Banking-App scannen";

// The right end of a text as drawn, measured in the frame's faces.
double RightEnd(TTestFrame& t, const TPageText& text)
{
    // The flag UseFont receives is true only for texts drawn in face F2, so each text is
    // remeasured in the face and size it was drawn with.
    t.Frame.UseFont(text.Font == "F2", text.Size);
    // Adding the measured width to the drawn start gives the right end in the same units as X.
    return text.X + t.Frame.TextWidth(text.Text);
}

TEST(GiroCodeBlock, StandsBesideThePaymentRowsWhichWrapShortOfIt)
{
    TXInvoice inv = SampleInvoice();
    // The text is long enough to wrap, so the wrap width beside the code is what the loop further
    // down checks.
    inv.PaymentTerms =
        "Zahlbar innerhalb von 30 Tagen netto, bei Zahlung innerhalb von 10 Tagen mit 2 % Skonto "
        "auf den Rechnungsbetrag ohne Abzug von Gebühren";
    TTestFrame t(inv);
    // Starting at 30 keeps the whole block on the first page, which is the only page read back
    // below.
    t.Frame.MoveTo(30);
    DrawPaymentBlock(t.Frame, inv, GiroCodeFor(inv));

    const TPageDrawing page = t.Page(0);
    const TCodeBox code = CodeOn(page);
    ASSERT_GT(code.Modules, 0);
    const TPageText* firstRow = page.Find("Zahlungsart");
    const TPageText* lastRow = page.Find("Verwendungszweck");
    ASSERT_TRUE(firstRow && lastRow);
    // The code's right edge sits on 190, the right edge that the long-text tests also hold every
    // drawn string to.
    EXPECT_NEAR(code.Right, 190, 0.01);
    EXPECT_NEAR(code.Top, firstRow->Y - 2.2, 0.01) << "level with the first row's capitals";
    // About 2 cm for a short payment text, never more than the largest square.
    EXPECT_GT(code.Right - code.Left, 18);
    EXPECT_LT(code.Right - code.Left, 28);
    // Height equal to width: the code is drawn square.
    EXPECT_NEAR(code.Bottom - code.Top, code.Right - code.Left, 0.01);

    // Every row and the caption end left of the code's quiet zone.
    const double quietZone = (code.Right - code.Left) / 25 * 4 * 0.5;
    // With a 22 mm code the quiet zone is 22 / 25 * 4 * 0.5 = 1.76 mm, so every text from just
    // above the first row down must end before Left - 1.76; texts higher up are not checked.
    for (const TPageText& text : page.Texts)
        if (text.Y > firstRow->Y - 1)
            EXPECT_LT(RightEnd(t, text), code.Left - quietZone) << text.Text;

    const TPageText* caption = page.Find(kCaption);
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->Size, 7);
    // Positions read back are rounded to 0,01 mm.
    EXPECT_GE(caption->Y, lastRow->Y + 3.655 - 0.01) << "below the rows, clear of them";
    // Y grows downwards, so a caption at or below the code's bottom edge cannot overlap the code.
    EXPECT_GE(caption->Y, code.Bottom - 0.01);
    // Frame.Y() is the cursor after the block, and it must lie past whichever of code and caption
    // reaches lower.
    EXPECT_GT(t.Frame.Y(), std::max(caption->Y, code.Bottom)) << "the next block starts below code and caption";
}

TEST(GiroCodeBlock, NearThePageBottomMovesWithItsRowsToTheNextPage)
{
    const TXInvoice inv = SampleInvoice();
    TTestFrame t(inv);
    // Starting at 240 leaves too little room below for the block on the first page.
    t.Frame.MoveTo(240);
    DrawPaymentBlock(t.Frame, inv, GiroCodeFor(inv));
    // Exactly two pages: the block moves as a unit instead of being split across the break.
    ASSERT_EQ(t.PageCount(), 2);
    EXPECT_EQ(CodeOn(t.Page(0)).Modules, 0);
    // Not even the text Zahlungsinformationen stays behind on page 0.
    EXPECT_EQ(t.Page(0).Find("Zahlungsinformationen"), nullptr);
    const TPageDrawing next = t.Page(1);
    const TCodeBox code = CodeOn(next);
    EXPECT_GT(code.Modules, 0);
    ASSERT_TRUE(next.Find("Zahlungsart"));
    EXPECT_NEAR(code.Top, next.Find("Zahlungsart")->Y - 2.2, 0.01);
    ASSERT_TRUE(next.Find(kCaption));
    EXPECT_LE(next.Find(kCaption)->Y, 268);
}

TEST(GiroCodeBlock, PaymentRowsLongerThanAPageKeepTheCodeBesideTheirStart)
{
    TXInvoice inv = SampleInvoice();
    // Seventy newline-ended lines make the payment rows taller than one page.
    for (int i = 1; i <= 70; ++i)
        inv.PaymentTerms += "Teilzahlung " + std::to_string(i) + "\n";
    TTestFrame t(inv);
    t.Frame.MoveTo(30);
    DrawPaymentBlock(t.Frame, inv, GiroCodeFor(inv));
    // Too tall for any page, the block starts on a fresh one and breaks row by row from there.
    ASSERT_EQ(t.PageCount(), 3);
    EXPECT_EQ(CodeOn(t.Page(0)).Modules, 0);
    const TCodeBox code = CodeOn(t.Page(1));
    ASSERT_GT(code.Modules, 0);
    ASSERT_TRUE(t.Page(1).Find("Zahlungsart"));
    EXPECT_NEAR(code.Top, t.Page(1).Find("Zahlungsart")->Y - 2.2, 0.01);
    const TPageDrawing last = t.LastPage();
    // The code is drawn once, beside the first rows on the second page; the last page carries only
    // rows.
    EXPECT_EQ(CodeOn(last).Modules, 0);
    ASSERT_TRUE(last.Find("Verwendungszweck"));
    EXPECT_GT(t.Frame.Y(), last.Find("Verwendungszweck")->Y) << "the cursor stays under the rows";
}

TEST(GiroCodeBlock, WithoutACodeTheRowsUseTheWholeValueColumn)
{
    TXInvoice noTransfer = SampleInvoice();
    // Two runs, both expected to draw no code and no caption. The means-59 invoice still goes
    // through GiroCodeFor, which must yield nothing for it; the transfer invoice is passed
    // std::nullopt directly.
    noTransfer.PaymentMeansCode = "59";
    const TXInvoice transfer = SampleInvoice();
    for (const auto& [inv, giroCode] : {std::pair{noTransfer, true}, std::pair{transfer, false}}) {
        TXInvoice withTerms = inv;
        // A 40-letter and a 30-letter word can only share one line if the rows get the full value
        // column rather than the narrower width beside a code.
        withTerms.PaymentTerms = std::string(40, 'x') + " " + std::string(30, 'y');
        TTestFrame t(withTerms);
        t.Frame.MoveTo(100);
        DrawPaymentBlock(t.Frame, withTerms, giroCode ? GiroCodeFor(withTerms) : std::nullopt);
        const TPageDrawing page = t.Page(0);
        EXPECT_EQ(CodeOn(page).Modules, 0);
        EXPECT_EQ(page.Find(kCaption), nullptr);
        const TPageText* terms = page.FindContaining("xxx");
        ASSERT_TRUE(terms);
        EXPECT_NE(terms->Text.find("yyy"), std::string::npos) << "one line of 125 mm holds both words";
    }
}

}  // namespace
