#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <iostream>

#include "InvoiceFixtures.h"
#include "SharedPaths.h"
#include "TestFrame.h"
#include "model/InvoiceLoader.h"
#include "render/InvoiceBlocks.h"
#include "render/girocode/GiroCode.h"
#include "render/Renderer.h"

namespace fs = std::filesystem;

namespace {

// What the first page of an invoice holds when every block takes its most compact form, in mm.
struct TBudget {
    double Head = 0, Notes = 0, Table = 0, TotalsAndPayment = 0, Closing = 0, BottomLimit = 0;
    double Overflow() const { return Head + Notes + Table + TotalsAndPayment + Closing - BottomLimit; }
};

TBudget MostCompact(const TXInvoice& inv)
{
    TTestFrame t(inv);
    TPageFrame& f = t.Frame;
    TBudget b;
    f.SetBottomLimit(kBottomLimit - FooterGrowth(f, inv));
    b.BottomLimit = f.BottomLimit();
    t.DrawHead(inv);
    b.Head = f.Y();
    // A page without end: every block is measured whole, none broken.
    f.SetBottomLimit(1e6);
    b.Notes = f.Measure([&inv](TPageFrame& g) { DrawNotes(g, inv); });
    DrawNotes(f, inv);
    b.Table = f.Measure([&inv](TPageFrame& g) { DrawLineTable(g, inv, 0); });
    f.MoveDown(b.Table);
    // The lower of the payment section's two places, beside the totals or below them, with the
    // closing sections after it (beside the totals, the first of them may stand in the hole the
    // section leaves beside the code). On a page without end the usual order always fits; a closing
    // height that just overfills it lets a long section stand beside the totals wherever that is lower.
    const std::optional<TQrMatrix> code = GiroCodeFor(inv);
    const double closingBelow = MostCompactClosingHeight(f, inv);
    const double below = f.Measure([&inv, &code](TPageFrame& g) {
        DrawTotals(g, inv);
        DrawPaymentBlock(g, inv, code);
    });
    const double overfilling = f.Remaining() - below + 0.01;
    double closingBeside = 0;
    const double beside = f.Measure([&inv, &code, overfilling, &closingBeside](TPageFrame& g) {
        const TPaymentBeside drawn = DrawTotalsWithPaymentBeside(g, inv, code, overfilling);
        if (!drawn.Drawn)
            g.MoveDown(1e9);
        else
            closingBeside = MostCompactClosingHeight(g, inv, drawn.Hole);
    });
    const bool besideIsLower = beside + closingBeside < below + closingBelow;
    b.TotalsAndPayment = besideIsLower ? beside : below;
    b.Closing = besideIsLower ? closingBeside : closingBelow;
    return b;
}

}  // namespace

// Every short corpus invoice whose content fits page 1 in the most compact forms is rendered on
// one page; the table printed shows by how much each of the others overflows, and where its
// height goes.
TEST(PageBudget, ShortCorpusInvoicesThatFitOnePageInTheirCompactFormsTakeOne)
{
    REQUIRE_SHARED_DIR();
    const fs::path corpus = testpaths::sharedDir() / "corpus";
    std::vector<std::pair<std::string, TBudget>> overflowing;
    int shortInvoices = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus / "xml")) {
        if (entry.path().extension() != ".xml")
            continue;
        const auto inv = LoadInvoice(entry.path().string());
        if (inv->Lines.size() > 5)
            continue;
        ++shortInvoices;
        const TBudget budget = MostCompact(*inv);
        TRenderer renderer(*inv, kTestFont);
        renderer.DrawPages();
        const int pages = renderer.Document().PageCount();
        const std::string name = fs::relative(entry.path(), corpus / "xml").string();
        if (budget.Overflow() <= 0)
            EXPECT_EQ(pages, 1) << name << " fits with " << -budget.Overflow() << " mm to spare";
        else
            overflowing.emplace_back(name, budget);
    }
    std::sort(overflowing.begin(), overflowing.end(),
              [](const auto& a, const auto& b) { return a.second.Overflow() > b.second.Overflow(); });
    std::cout << shortInvoices << " invoices with five lines or fewer, " << overflowing.size()
              << " overflow page 1 in their most compact form (mm):\n"
              << "overflow   head  notes  table totals+payment closing  invoice\n";
    for (const auto& [name, b] : overflowing)
        std::cout << std::fixed << std::setprecision(1) << std::setw(8) << b.Overflow() << std::setw(7) << b.Head
                  << std::setw(7) << b.Notes << std::setw(7) << b.Table << std::setw(15) << b.TotalsAndPayment
                  << std::setw(8) << b.Closing << "  " << name << "\n";
}
