#include <algorithm>

#include "base/AsciiText.h"
#include "base/Maker.h"
#include "render/InvoiceBlocks.h"
#include "render/PartyTexts.h"
#include "render/RenderText.h"
#include "render/SellerCountry.h"

namespace {

constexpr double kFooterPitch = 3.2;
constexpr int kFooterRoomLines = 4;  // the lines that fit between the standard rule and the product line
constexpr size_t kFooterMaxLines = 12;

double ColumnWidth(double x)
{
    // The third column starts 54 mm before the right edge; its lines end there, not 2 mm beyond.
    return std::min(56.0, kRightEdge - x);
}

std::string Prefixed(const std::string& prefix, const std::string& value)
{
    return value.empty() ? std::string() : prefix + value;
}

struct TFooterColumns {
    std::vector<std::string> Lines[3];
    size_t Height() const { return std::max({Lines[0].size(), Lines[1].size(), Lines[2].size()}); }
};

constexpr double kColumnX[3] = {20, 78, 136};

// The seller's data in three columns, every line wrapped to its column: the register court, the
// legal form and the managing directors are required on business letters and are never cut.
TFooterColumns FooterColumns(TPageFrame& frame, const TXInvoice& inv)
{
    const TXParty& seller = inv.Seller;
    const std::vector<std::string> parts[3] = {
        NonEmptyTrimmed({PartyDisplayName(seller), seller.Address.Line1, seller.Address.Line2, ZipCity(seller.Address),
                         ForeignCountryName(seller.Address.Country)}),
        NonEmptyTrimmed({Prefixed("Ansprechpartner: ", seller.ContactName), Prefixed("Telefon: ", seller.ContactPhone),
                         Prefixed("E-Mail: ", seller.ContactMail),
                         SameIgnoringAsciiCase(seller.EndpointId, seller.ContactMail)
                             ? std::string()
                             : Prefixed("E-Rechnung: ", seller.EndpointId)}),
        NonEmptyTrimmed(
            {Prefixed("USt-IdNr.: ", seller.VatId), Prefixed("Steuernummer: ", seller.TaxNo),
             Prefixed("Register: ",
                      seller.LegalId.empty() ? "" : IdentifierWithScheme(seller.LegalId, seller.LegalScheme)),
             seller.LegalInfo})};
    frame.UseFont(false, 7);
    TFooterColumns columns;
    for (int c = 0; c < 3; ++c)
        for (const std::string& part : parts[c])
            for (const std::string& line : frame.WrapLines(part, ColumnWidth(kColumnX[c])))
                columns.Lines[c].push_back(line);
    // An absurdly long text must not push the footer over the body: a column ends after its
    // last line that fits, shortened with an ellipsis.
    for (std::vector<std::string>& lines : columns.Lines)
        if (lines.size() > kFooterMaxLines) {
            lines[kFooterMaxLines - 1] = frame.FitWidth(lines[kFooterMaxLines - 1] + " " + lines[kFooterMaxLines],
                                                        ColumnWidth(kColumnX[&lines - columns.Lines]));
            lines.resize(kFooterMaxLines);
        }
    return columns;
}

double GrowthOf(const TFooterColumns& columns)
{
    const size_t height = columns.Height();
    return height > kFooterRoomLines ? kFooterPitch * static_cast<double>(height - kFooterRoomLines) : 0;
}

}  // namespace

double FooterGrowth(TPageFrame& frame, const TXInvoice& inv)
{
    return GrowthOf(FooterColumns(frame, inv));
}

void DrawFooters(TPageFrame& frame, const TXInvoice& inv)
{
    const TFooterColumns columns = FooterColumns(frame, inv);
    const double top = 278 - GrowthOf(columns);
    const std::string productLine = "ZUGFeRD-Rechnung (Factur-X, Profil " + FacturXLevel(inv.CustomizationId) +
                                    ") \u00B7 erzeugt aus X-Rechnung mit " + ProgramName + " \u00B7 " + MakerName;

    const int pageCount = frame.PageCount();
    for (int i = 0; i < pageCount; ++i) {
        frame.SelectPage(i);
        frame.Stroke(82, 159, 53);
        frame.Rule(kLeftEdge, top - 4, kRightEdge, top - 4, 0.3);
        frame.UseFont(false, 7);
        frame.InkMuted();
        for (int c = 0; c < 3; ++c)
            for (size_t k = 0; k < columns.Lines[c].size(); ++k)
                frame.Text(kColumnX[c], top + kFooterPitch * static_cast<double>(k), columns.Lines[c][k]);
        frame.UseFont(false, 6.5);
        frame.Text(kLeftEdge, 292, productLine);
        frame.UseFont(true, 7);
        frame.TextRight(kRightEdge, 292, "Seite " + std::to_string(i + 1) + " von " + std::to_string(pageCount));
    }
}
