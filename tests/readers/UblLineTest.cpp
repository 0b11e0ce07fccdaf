// Invoice and credit note lines of the UBL reader: element names, item, price and allowances.
#include <gtest/gtest.h>

#include "UblTestXml.h"

namespace {

// One table row: whether the document is a credit note, which line and quantity element names go
// into the body, and what the reader must give back. ExpectedLines is 0 or 1. An ExpectedQuantity
// of 0 also means the unit code must stay empty.
struct LineNameCase {
    const char* Name;
    bool CreditNote;
    const char* LineElement;
    const char* QuantityElement;
    std::size_t ExpectedLines;
    double ExpectedQuantity;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const LineNameCase& c)
{
    // Only the case name is printed, so gtest's parameter listing and failure output show that
    // name instead of its default byte dump of the struct.
    return out << testing::PrintToString(c.Name);
}

class UblLineNames : public testing::TestWithParam<LineNameCase> {};

TEST_P(UblLineNames, TheRootDecidesWhichLineAndQuantityElementsCount)
{
    const LineNameCase& c = GetParam();
    // Builds one line with ID 1 and quantity 3 in unit H87 under the chosen names. For the first
    // case this gives <cac:InvoiceLine><cbc:ID>1</cbc:ID><cbc:InvoicedQuantity
    // unitCode="H87">3</cbc:InvoicedQuantity></cac:InvoiceLine>.
    std::string line = std::string("<cac:") + c.LineElement + "><cbc:ID>1</cbc:ID><cbc:" + c.QuantityElement +
                       " unitCode=\"H87\">3</cbc:" + c.QuantityElement + "></cac:" + c.LineElement + ">";
    // The root is picked only by CreditNote, so a case can put an element under the other document
    // type.
    TXInvoice invoice = ReadUblText(c.CreditNote ? UblCreditNote(line) : UblInvoice(line));
    ASSERT_EQ(invoice.Lines.size(), c.ExpectedLines);
    // Fields are checked only when a line was read. A line element that does not fit the root
    // gives no line at all, so there is nothing to index.
    if (c.ExpectedLines == 1) {
        EXPECT_EQ(invoice.Lines[0].Quantity, c.ExpectedQuantity);
        // Unit code and quantity come from the same element. When the quantity element does not
        // fit the root, both stay empty, so an expected quantity of 0 pairs with "".
        EXPECT_EQ(invoice.Lines[0].UnitCode, c.ExpectedQuantity != 0 ? "H87" : "");
    }
}

// The first two rows use matching names. The next two put the other document type's line element
// under the root and expect no line. The last two keep the right line element but use the wrong
// quantity element and expect one line with quantity 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, UblLineNames,
    testing::Values(LineNameCase{"InvoiceLine", false, "InvoiceLine", "InvoicedQuantity", 1, 3},
                    LineNameCase{"CreditNoteLine", true, "CreditNoteLine", "CreditedQuantity", 1, 3},
                    LineNameCase{"CreditNoteWithInvoiceLine", true, "InvoiceLine", "InvoicedQuantity", 0, 0},
                    LineNameCase{"InvoiceWithCreditNoteLine", false, "CreditNoteLine", "CreditedQuantity", 0, 0},
                    LineNameCase{"CreditNoteLineWithInvoicedQuantity", true, "CreditNoteLine", "InvoicedQuantity", 1,
                                 0},
                    LineNameCase{"InvoiceLineWithCreditedQuantity", false, "InvoiceLine", "CreditedQuantity", 1, 0}),
    [](const testing::TestParamInfo<LineNameCase>& info) { return std::string(info.param.Name); });

// A single invoice line carries every line field the reader maps, so one run checks the whole
// mapping of a line.
TEST(UblLine, ReadsEveryLineField)
{
    TXInvoice invoice = ReadUblText(UblInvoice(R"(
      <cac:InvoiceLine>
        <cbc:ID>10</cbc:ID>
        <cbc:Note>Erste Notiz</cbc:Note>
        <cbc:Note>zweite Notiz</cbc:Note>
        <cbc:InvoicedQuantity unitCode="HUR">2.5</cbc:InvoicedQuantity>
        <cbc:LineExtensionAmount currencyID="EUR">225.00</cbc:LineExtensionAmount>
        <cbc:AccountingCost>KST-9</cbc:AccountingCost>
        <cac:InvoicePeriod><cbc:StartDate>2024-03-01</cbc:StartDate><cbc:EndDate>2024-03-31</cbc:EndDate></cac:InvoicePeriod>
        <cac:OrderLineReference><cbc:LineID>PO-LINE-3</cbc:LineID></cac:OrderLineReference>
        <cac:DocumentReference><cbc:ID schemeID="ABZ">OBJ-L1</cbc:ID><cbc:DocumentTypeCode>130</cbc:DocumentTypeCode></cac:DocumentReference>
        <cac:AllowanceCharge>
          <cbc:ChargeIndicator>false</cbc:ChargeIndicator>
          <cbc:AllowanceChargeReasonCode>95</cbc:AllowanceChargeReasonCode>
          <cbc:MultiplierFactorNumeric>10</cbc:MultiplierFactorNumeric>
          <cbc:Amount currencyID="EUR">25.00</cbc:Amount>
          <cbc:BaseAmount currencyID="EUR">250.00</cbc:BaseAmount>
        </cac:AllowanceCharge>
        <cac:AllowanceCharge>
          <cbc:ChargeIndicator>true</cbc:ChargeIndicator>
          <cbc:AllowanceChargeReason>Verpackung</cbc:AllowanceChargeReason>
          <cbc:Amount currencyID="EUR">5.00</cbc:Amount>
        </cac:AllowanceCharge>
        <cac:Item>
          <cbc:Description>Beratung vor Ort</cbc:Description>
          <cbc:Name>Beratung</cbc:Name>
          <cac:BuyersItemIdentification><cbc:ID>B-1</cbc:ID></cac:BuyersItemIdentification>
          <cac:SellersItemIdentification><cbc:ID>S-1</cbc:ID></cac:SellersItemIdentification>
          <cac:StandardItemIdentification><cbc:ID schemeID="0160">4012345000009</cbc:ID></cac:StandardItemIdentification>
          <cac:OriginCountry><cbc:IdentificationCode>AT</cbc:IdentificationCode></cac:OriginCountry>
          <cac:CommodityClassification><cbc:ItemClassificationCode listID="STI">73211</cbc:ItemClassificationCode></cac:CommodityClassification>
          <cac:CommodityClassification><cbc:ItemClassificationCode listID="CPV"> </cbc:ItemClassificationCode></cac:CommodityClassification>
          <cac:CommodityClassification><cbc:ItemClassificationCode>99</cbc:ItemClassificationCode></cac:CommodityClassification>
          <cac:ClassifiedTaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent></cac:ClassifiedTaxCategory>
          <cac:AdditionalItemProperty><cbc:Name>Farbe</cbc:Name><cbc:Value>blau</cbc:Value></cac:AdditionalItemProperty>
          <cac:AdditionalItemProperty><cbc:Name>leer</cbc:Name></cac:AdditionalItemProperty>
        </cac:Item>
        <cac:Price>
          <cbc:PriceAmount currencyID="EUR">100.00</cbc:PriceAmount>
          <cbc:BaseQuantity unitCode="HUR">1</cbc:BaseQuantity>
          <cac:AllowanceCharge>
            <cbc:ChargeIndicator>false</cbc:ChargeIndicator>
            <cbc:Amount currencyID="EUR">20.00</cbc:Amount>
            <cbc:BaseAmount currencyID="EUR">120.00</cbc:BaseAmount>
          </cac:AllowanceCharge>
        </cac:Price>
      </cac:InvoiceLine>
    )"));
    ASSERT_EQ(invoice.Lines.size(), 1u);
    const TXLine& line = invoice.Lines[0];
    EXPECT_EQ(line.Id, "10");
    // Of the two Note elements, only the first is kept.
    EXPECT_EQ(line.Note, "Erste Notiz");
    EXPECT_EQ(line.Quantity, 2.5);
    EXPECT_EQ(line.UnitCode, "HUR");
    EXPECT_EQ(line.LineTotal, 225);
    EXPECT_EQ(line.AccountingRef, "KST-9");
    EXPECT_EQ(line.PeriodStart, EncodeDate(2024, 3, 1));
    EXPECT_EQ(line.PeriodEnd, EncodeDate(2024, 3, 31));
    EXPECT_EQ(line.OrderLineRef, "PO-LINE-3");
    EXPECT_EQ(line.ObjectId, "OBJ-L1");
    // The scheme comes from the schemeID attribute of the line's DocumentReference ID. The
    // reference here also has type code 130.
    EXPECT_EQ(line.ObjectScheme, "ABZ");
    ASSERT_EQ(line.AllowCharges.size(), 2u);
    EXPECT_FALSE(line.AllowCharges[0].IsCharge);
    EXPECT_EQ(line.AllowCharges[0].Amount, 25);
    // MultiplierFactorNumeric becomes Percent and sets HasPercent. The figures agree: 10 % of the
    // base 250 is the amount 25.
    EXPECT_TRUE(line.AllowCharges[0].HasPercent);
    EXPECT_EQ(line.AllowCharges[0].Percent, 10);
    EXPECT_EQ(line.AllowCharges[0].BaseAmount, 250);
    // The line allowance has no tax category of its own in the input, so its VatCategory stays
    // empty.
    EXPECT_EQ(line.AllowCharges[0].VatCategory, "");
    EXPECT_TRUE(line.AllowCharges[1].IsCharge);
    EXPECT_EQ(line.AllowCharges[1].Reason, "Verpackung");
    EXPECT_EQ(line.Description, "Beratung vor Ort");
    EXPECT_EQ(line.Name, "Beratung");
    EXPECT_EQ(line.BuyerItemId, "B-1");
    EXPECT_EQ(line.SellerItemId, "S-1");
    EXPECT_EQ(line.StdItemId, "4012345000009");
    EXPECT_EQ(line.StdItemScheme, "0160");
    EXPECT_EQ(line.OriginCountry, "AT");
    // Three classifications are given, but the one whose code is only a blank is dropped. The one
    // without listID is kept with an empty Name.
    ASSERT_EQ(line.ClassCodes.size(), 2u);
    EXPECT_EQ(line.ClassCodes[0].Name, "STI");
    EXPECT_EQ(line.ClassCodes[0].Value, "73211");
    EXPECT_EQ(line.ClassCodes[1].Name, "");
    EXPECT_EQ(line.ClassCodes[1].Value, "99");
    EXPECT_EQ(line.VatCategory, "S");
    EXPECT_TRUE(line.HasVatRate);
    EXPECT_EQ(line.VatRate, 19);
    ASSERT_EQ(line.Attributes.size(), 2u);
    EXPECT_EQ(line.Attributes[0].Name, "Farbe");
    EXPECT_EQ(line.Attributes[0].Value, "blau");
    // A property without a Value element is still kept, with an empty value.
    EXPECT_EQ(line.Attributes[1].Name, "leer");
    EXPECT_EQ(line.Attributes[1].Value, "");
    EXPECT_EQ(line.NetPrice, 100);
    EXPECT_TRUE(line.HasBaseQuantity);
    EXPECT_EQ(line.BaseQuantity, 1);
    EXPECT_EQ(line.BaseQuantityUnit, "HUR");
    // The price allowance is the step from gross to net: gross 120 minus discount 20 gives the net
    // price 100.
    EXPECT_TRUE(line.HasPriceDiscount);
    EXPECT_EQ(line.PriceDiscount, 20);
    EXPECT_TRUE(line.HasGross);
    EXPECT_EQ(line.GrossPrice, 120);
}

// One price case. Price is the inner XML of cac:Price. The Has flags and values are what the line
// must show afterwards.
struct PriceCase {
    const char* Name;
    const char* Price;
    bool HasPriceDiscount;
    double PriceDiscount;
    bool HasGross;
    double GrossPrice;
    bool HasBaseQuantity;
};

// The case as the test list and failure messages show it.
std::ostream& operator<<(std::ostream& out, const PriceCase& c)
{
    return out << testing::PrintToString(c.Name);
}

class UblPrice : public testing::TestWithParam<PriceCase> {};

TEST_P(UblPrice, PriceAllowanceIsTheDiscountFromGrossToNet)
{
    const PriceCase& c = GetParam();
    // Every case has PriceAmount 9.50, so the net price checked below is always 9.5, whatever the
    // allowance holds.
    TXInvoice invoice = ReadUblText(UblInvoice(std::string("<cac:InvoiceLine><cbc:ID>1</cbc:ID><cac:Price>") + c.Price +
                                               "</cac:Price></cac:InvoiceLine>"));
    ASSERT_EQ(invoice.Lines.size(), 1u);
    const TXLine& line = invoice.Lines[0];
    EXPECT_EQ(line.NetPrice, 9.5);
    EXPECT_EQ(line.HasPriceDiscount, c.HasPriceDiscount);
    // PriceDiscount and GrossPrice are compared even when their flags are false, so an absent
    // element must leave the value at 0.
    EXPECT_EQ(line.PriceDiscount, c.PriceDiscount);
    EXPECT_EQ(line.HasGross, c.HasGross);
    EXPECT_EQ(line.GrossPrice, c.GrossPrice);
    EXPECT_EQ(line.HasBaseQuantity, c.HasBaseQuantity);
}

// Amount maps to the discount and BaseAmount to the gross price. Each flag is set only when its
// element is present, so a given 0 still counts. A blank BaseQuantity does not count as given.
// BaseQuantity may come before PriceAmount.
INSTANTIATE_TEST_SUITE_P(
    Cases, UblPrice,
    testing::Values(
        PriceCase{"NoAllowance", "<cbc:PriceAmount>9.50</cbc:PriceAmount>", false, 0, false, 0, false},
        PriceCase{"AllowanceWithoutChargeIndicator",
                  "<cbc:PriceAmount>9.50</cbc:PriceAmount><cac:AllowanceCharge><cbc:Amount>0.50</cbc:Amount>"
                  "<cbc:BaseAmount>10.00</cbc:BaseAmount></cac:AllowanceCharge>",
                  true, 0.5, true, 10, false},
        // A charge indicator of true is still read as a discount: UBL allows only allowances here.
        PriceCase{"IndicatorTrueIsStillADiscount",
                  "<cbc:PriceAmount>9.50</cbc:PriceAmount><cac:AllowanceCharge><cbc:ChargeIndicator>true</"
                  "cbc:ChargeIndicator>"
                  "<cbc:Amount>0.50</cbc:Amount></cac:AllowanceCharge>",
                  true, 0.5, false, 0, false},
        PriceCase{"OnlyGrossPrice",
                  "<cbc:PriceAmount>9.50</cbc:PriceAmount><cac:AllowanceCharge><cbc:ChargeIndicator>false</"
                  "cbc:ChargeIndicator>"
                  "<cbc:BaseAmount>9.50</cbc:BaseAmount></cac:AllowanceCharge>",
                  false, 0, true, 9.5, false},
        PriceCase{"GivenZeroDiscount",
                  "<cbc:PriceAmount>9.50</cbc:PriceAmount><cac:AllowanceCharge><cbc:Amount>0</cbc:Amount></"
                  "cac:AllowanceCharge>",
                  true, 0, false, 0, false},
        PriceCase{"BlankBaseQuantity", "<cbc:PriceAmount>9.50</cbc:PriceAmount><cbc:BaseQuantity> </cbc:BaseQuantity>",
                  false, 0, false, 0, false},
        PriceCase{"BaseQuantity",
                  "<cbc:BaseQuantity unitCode=\"C62\">10</cbc:BaseQuantity><cbc:PriceAmount>9.50</cbc:PriceAmount>",
                  false, 0, false, 0, true}),
    [](const testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.Name); });

TEST(UblLine, OnlyDirectChildrenOfTheRootAreLinesAndSubLinesAreNotRead)
{
    TXInvoice invoice = ReadUblText(UblInvoice(R"(
      <cac:InvoiceLine>
        <cbc:ID>1</cbc:ID>
        <cac:SubInvoiceLine><cbc:ID>1.1</cbc:ID></cac:SubInvoiceLine>
        <cac:InvoiceLine><cbc:ID>nested</cbc:ID></cac:InvoiceLine>
      </cac:InvoiceLine>
      <cac:InvoiceLine><cbc:ID>2</cbc:ID></cac:InvoiceLine>
    )"));
    ASSERT_EQ(invoice.Lines.size(), 2u);
    EXPECT_EQ(invoice.Lines[0].Id, "1");
    EXPECT_EQ(invoice.Lines[1].Id, "2");
}

// A credit note line reads its negative quantity and total as they stand. The sign is not turned
// around.
TEST(UblLine, CreditNoteLineReadsItsItemLikeAnInvoiceLine)
{
    TXInvoice invoice = ReadUblText(UblCreditNote(R"(
      <cac:CreditNoteLine>
        <cbc:ID>1</cbc:ID>
        <cbc:CreditedQuantity unitCode="C62">-2</cbc:CreditedQuantity>
        <cbc:LineExtensionAmount currencyID="EUR">-20.00</cbc:LineExtensionAmount>
        <cac:Item><cbc:Name>Rücknahme</cbc:Name><cac:ClassifiedTaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent></cac:ClassifiedTaxCategory></cac:Item>
        <cac:Price><cbc:PriceAmount currencyID="EUR">10.00</cbc:PriceAmount></cac:Price>
      </cac:CreditNoteLine>
    )"));
    ASSERT_EQ(invoice.Lines.size(), 1u);
    EXPECT_EQ(invoice.Lines[0].Quantity, -2);
    EXPECT_EQ(invoice.Lines[0].UnitCode, "C62");
    EXPECT_EQ(invoice.Lines[0].LineTotal, -20);
    EXPECT_EQ(invoice.Lines[0].Name, "Rücknahme");
    EXPECT_EQ(invoice.Lines[0].VatRate, 19);
    EXPECT_EQ(invoice.Lines[0].NetPrice, 10);
}

// Sub-invoice lines of the extension nest up to three levels and keep every field of a line.
TEST(UblSubLines, NestedSubLinesBecomeChildrenOfTheirLineInOrder)
{
    TXInvoice invoice = ReadUblText(UblInvoice(R"(
      <cac:InvoiceLine><cbc:ID>1</cbc:ID><cbc:LineExtensionAmount>30</cbc:LineExtensionAmount>
        <cac:SubInvoiceLine><cbc:ID>1.1</cbc:ID><cbc:InvoicedQuantity unitCode="H87">2</cbc:InvoicedQuantity>
          <cbc:LineExtensionAmount>20</cbc:LineExtensionAmount>
          <cac:Item><cbc:Name>Gruppe A</cbc:Name></cac:Item>
          <cac:SubInvoiceLine><cbc:ID>1.1.1</cbc:ID><cbc:LineExtensionAmount>20</cbc:LineExtensionAmount>
            <cac:SubInvoiceLine><cbc:ID>1.1.1.1</cbc:ID><cbc:InvoicedQuantity unitCode="H87">4</cbc:InvoicedQuantity>
              <cbc:LineExtensionAmount>20</cbc:LineExtensionAmount><cac:Price><cbc:PriceAmount>5</cbc:PriceAmount></cac:Price>
            </cac:SubInvoiceLine>
          </cac:SubInvoiceLine>
        </cac:SubInvoiceLine>
        <cac:SubInvoiceLine><cbc:ID>1.2</cbc:ID><cbc:LineExtensionAmount>10</cbc:LineExtensionAmount></cac:SubInvoiceLine>
      </cac:InvoiceLine>
      <cac:InvoiceLine><cbc:ID>2</cbc:ID></cac:InvoiceLine>)"));
    ASSERT_EQ(invoice.Lines.size(), 2u);
    const TXLine& group = invoice.Lines[0];
    ASSERT_EQ(group.SubLines.size(), 2u);
    EXPECT_EQ(group.SubLines[0].Id, "1.1");
    EXPECT_EQ(group.SubLines[0].Name, "Gruppe A");
    EXPECT_EQ(group.SubLines[0].Quantity, 2);
    EXPECT_EQ(group.SubLines[1].Id, "1.2");
    ASSERT_EQ(group.SubLines[0].SubLines.size(), 1u);
    ASSERT_EQ(group.SubLines[0].SubLines[0].SubLines.size(), 1u);
    // The leaf is reached through three SubLines levels and keeps its own quantity, price and
    // total, all read from its own elements.
    const TXLine& leaf = group.SubLines[0].SubLines[0].SubLines[0];
    EXPECT_EQ(leaf.Id, "1.1.1.1");
    EXPECT_EQ(leaf.Quantity, 4);
    EXPECT_EQ(leaf.NetPrice, 5);
    EXPECT_EQ(leaf.LineTotal, 20);
    EXPECT_TRUE(invoice.Lines[1].SubLines.empty());
}

TEST(UblSubLines, CreditNotesUseTheirOwnSubLineElement)
{
    // In a credit note only SubCreditNoteLine children become sub-lines. The SubInvoiceLine with
    // ID fremd is ignored.
    TXInvoice invoice = ReadUblText(UblCreditNote(R"(
      <cac:CreditNoteLine><cbc:ID>1</cbc:ID>
        <cac:SubCreditNoteLine><cbc:ID>1.1</cbc:ID><cbc:CreditedQuantity unitCode="H87">3</cbc:CreditedQuantity></cac:SubCreditNoteLine>
        <cac:SubInvoiceLine><cbc:ID>fremd</cbc:ID></cac:SubInvoiceLine>
      </cac:CreditNoteLine>)"));
    ASSERT_EQ(invoice.Lines.size(), 1u);
    ASSERT_EQ(invoice.Lines[0].SubLines.size(), 1u);
    EXPECT_EQ(invoice.Lines[0].SubLines[0].Id, "1.1");
    EXPECT_EQ(invoice.Lines[0].SubLines[0].Quantity, 3);
}

}  // namespace
