// Reading a CII invoice, writing it and reading the result again must give the same model,
// apart from what the writer leaves out by design.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "CorpusManifest.h"
#include "FlatName.h"
#include "ModelDump.h"
#include "SharedPaths.h"
#include "base/AsciiText.h"
#include "ciiwriter/CiiValueFormats.h"
#include "ciiwriter/CiiWriter.h"
#include "ciiwriter/FacturXGuideline.h"
#include "model/InvoiceLoader.h"
#include "model/XmlValues.h"

namespace fs = std::filesystem;

namespace {

double AsWritten(std::string (*format)(double), double value)
{
    return ParseNumber(format(value));
}

// What the writer leaves out or changes by design: every preceding invoice after the first;
// a project name without project reference; for payee and tax representative everything but
// identifiers, name, legal identifier, address and VAT identifier; a scheme without its
// identifier; the VAT rate of category "O" on lines, allowances and charges; the MIME type and
// file name of an attachment without data; prices beyond six and quantities beyond four
// decimals. It fills in the attachment type "916", the line's unit for a base quantity without
// one and the rate 0 in a VAT breakdown of category "O", and it declares a ZUGFeRD 1 "comfort"
// guideline as EN 16931.
void ApplyWhatTheWriterChanges(TXInvoice& invoice)
{
    if (invoice.Preceding.size() > 1)
        invoice.Preceding.resize(1);
    if (invoice.ProjectRef.empty())
        invoice.ProjectName.clear();
    for (TXParty* party : {&invoice.Payee, &invoice.TaxRep}) {
        party->LegalInfo.clear();
        party->TradingName.clear();
        party->ContactName.clear();
        party->ContactPhone.clear();
        party->ContactMail.clear();
        party->EndpointId.clear();
        party->TaxNo.clear();
    }
    for (TXParty* party : {&invoice.Seller, &invoice.Buyer, &invoice.Payee, &invoice.TaxRep})
        if (party->EndpointId.empty())
            party->EndpointScheme.clear();
    if (!invoice.CustomizationId.empty())
        invoice.CustomizationId = FacturXGuideline(invoice.CustomizationId);
    for (TXVat& vat : invoice.Vats)
        if (vat.Category == "O") {
            vat.HasRate = true;
            vat.Rate = 0;
        }
    for (TXAllowCharge& entry : invoice.AllowCharges)
        if (entry.VatCategory == "O") {
            entry.HasVatRate = false;
            entry.VatRate = 0;
        }
    for (TXLine& line : invoice.Lines) {
        if (line.VatCategory == "O") {
            line.HasVatRate = false;
            line.VatRate = 0;
        }
        line.NetPrice = AsWritten(FmtPrice, line.NetPrice);
        line.GrossPrice = AsWritten(FmtPrice, line.GrossPrice);
        line.PriceDiscount = AsWritten(FmtPrice, line.PriceDiscount);
        line.Quantity = AsWritten(FmtQuantity, line.Quantity);
        line.BaseQuantity = AsWritten(FmtQuantity, line.BaseQuantity);
        if (line.HasBaseQuantity && line.BaseQuantityUnit.empty())
            line.BaseQuantityUnit = line.UnitCode;
    }
    for (TXAttachment& attachment : invoice.Attachments) {
        if (attachment.Data.empty()) {
            attachment.MimeType.clear();
            attachment.FileName.clear();
        }
        if (attachment.TypeCode.empty())
            attachment.TypeCode = "916";
    }
}

// The lines of the first dump that the second lacks and the other way round.
std::string DumpDifference(const std::string& expected, const std::string& actual)
{
    const auto lines = [](const std::string& text) {
        std::multiset<std::string> result;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line))
            result.insert(line);
        return result;
    };
    const std::multiset<std::string> before = lines(expected), after = lines(actual);
    std::string difference;
    for (const std::string& line : before)
        if (!after.count(line))
            difference += "- " + line + "\n";
    for (const std::string& line : after)
        if (!before.count(line))
            difference += "+ " + line + "\n";
    return difference;
}

TEST(CiiRoundTrip, CorpusInvoiceReadWrittenAndReadAgainKeepsItsModel)
{
    REQUIRE_SHARED_DIR();
    const fs::path shared = testpaths::sharedDir();
    const fs::path outDir = testpaths::outputDir("ciiwriter-roundtrip");
    int checked = 0;
    for (const auto& [path, row] : ReadCorpusManifest(shared / "corpus" / "MANIFEST.tsv")) {
        if (row.at("syntax") != "CII")
            continue;
        SCOPED_TRACE(path);
        std::unique_ptr<TXInvoice> original;
        try {
            original = LoadInvoice((shared / "corpus" / path).string());
        } catch (const EUserError&) {
            continue;  // refused by the loader (no invoice number): nothing to write
        }
        const TBytes written = BuildCiiXml(*original);
        const fs::path file = outDir / FlatName(path);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
        const std::unique_ptr<TXInvoice> reread = LoadInvoice(file.string());

        ApplyWhatTheWriterChanges(*original);
        const std::string expected = DumpInvoice(*original);
        const std::string actual = DumpInvoice(*reread);
        EXPECT_EQ(expected, actual) << "written to " << file << "\n" << DumpDifference(expected, actual);
        ++checked;
    }
    std::cout << "CII invoices read, written and read again: " << checked << "\n";
    EXPECT_GT(checked, 0) << "no CII invoice found in the corpus manifest";
}

// Beyond that, on the way from UBL: a note's subject code ("#ADU#text") goes into an element of
// its own, which the CII reader does not read (and the text after it is read trimmed); a project reference gets the
// name "Projekt", which CII requires; a price discount without gross price (BT-148) is not written; sub-lines stay in
// the embedded UBL only, since XRechnung's CII does not carry them; a card network has no CII element.
void ApplyWhatTheWayFromUblChanges(TXInvoice& invoice)
{
    invoice.Syntax = TXSyntax::sxCII;
    for (std::string& note : invoice.Notes)
        if (note.size() >= 6 && note[0] == '#' && note.find('#', 1) == 4)
            note = TrimText(note.substr(5));
    if (!invoice.ProjectRef.empty() && invoice.ProjectName.empty())
        invoice.ProjectName = "Projekt";
    invoice.CardNetwork.clear();
    for (TXLine& line : invoice.Lines) {
        line.SubLines.clear();
        if (!line.HasGross) {
            line.HasPriceDiscount = false;
            line.PriceDiscount = 0;
        }
    }
}

// A UBL invoice written as CII and read again: the model of the CII equals the model of the
// UBL source apart from the syntax and what the writer and the way from UBL change by design.
TEST(CiiRoundTrip, UblInvoiceWrittenAsCiiAndReadKeepsItsModel)
{
    REQUIRE_SHARED_DIR();
    const fs::path shared = testpaths::sharedDir();
    const fs::path outDir = testpaths::outputDir("ciiwriter-ubl-roundtrip");
    std::vector<fs::path> sources;
    for (const auto& [path, row] : ReadCorpusManifest(shared / "corpus" / "MANIFEST.tsv"))
        if (row.at("syntax").rfind("UBL", 0) == 0 && row.at("valid_en16931") == "yes")
            sources.push_back(shared / "corpus" / path);
    for (const auto& entry :
         fs::directory_iterator(testpaths::sourceDir() / "tests" / "fixtures" / "ciiwriter" / "ubl"))
        sources.push_back(entry.path());
    for (const fs::path& source : sources) {
        SCOPED_TRACE(source.string());
        const std::unique_ptr<TXInvoice> original = LoadInvoice(source.string());
        const TBytes written = BuildCiiXml(*original);
        const fs::path file = outDir / FlatName(fs::relative(source, source.parent_path().parent_path()).string());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
        const std::unique_ptr<TXInvoice> reread = LoadInvoice(file.string());

        ApplyWhatTheWriterChanges(*original);
        ApplyWhatTheWayFromUblChanges(*original);
        const std::string expected = DumpInvoice(*original);
        const std::string actual = DumpInvoice(*reread);
        EXPECT_EQ(expected, actual) << "written to " << file << "\n" << DumpDifference(expected, actual);
    }
    std::cout << "UBL invoices written as CII and read again: " << sources.size() << "\n";
}

}  // namespace
