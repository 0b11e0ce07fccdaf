// The one syntax-free, in-memory form of an invoice (EN 16931); the readers fill it from
// UBL or CII, and the CII writer, the renderer and the conversion only read it.
#pragma once

#include <string>
#include <vector>

#include "base/Bytes.h"
#include "base/DateTime.h"

enum class TXSyntax { sxUBL, sxCII };

struct TXPrecedingInvoice {
    std::string Number;  // BT-25
    TDateTime Date = 0;  // BT-26
};

struct TXAddress {
    std::string Line1;        // BT-35
    std::string Line2;        // BT-36
    std::string Line3;        // BT-162
    std::string Zip;          // BT-38
    std::string City;         // BT-37
    std::string Subdivision;  // BT-39
    std::string Country;      // BT-40
};

struct TXParty {
    std::vector<std::string> Ids;  // identifiers without a kept scheme (BT-29, BT-46, BT-60)
    std::string GlobalId;          // the first identifier that carries a scheme
    std::string GlobalScheme;
    std::string Name;         // BT-27, BT-44, BT-59, BT-62
    std::string TradingName;  // BT-28, BT-45; only where it differs from Name
    std::string LegalId;      // BT-30, BT-47, BT-61
    std::string LegalScheme;
    std::string LegalInfo;   // BT-33
    std::string VatId;       // BT-31, BT-48, BT-63
    std::string TaxNo;       // BT-32
    std::string EndpointId;  // BT-34, BT-49
    std::string EndpointScheme;
    TXAddress Address;         // BG-5, BG-8, BG-12
    std::string ContactName;   // BT-41, BT-56
    std::string ContactPhone;  // BT-42, BT-57
    std::string ContactMail;   // BT-43, BT-58
};

struct TXAccount {
    std::string Iban;  // BT-84
    std::string Name;  // BT-85
    std::string Bic;   // BT-86
};

// Used on document level (BG-20, BG-21) and on line level (BG-27, BG-28).
struct TXAllowCharge {
    bool IsCharge = false;
    double Amount = 0;
    double BaseAmount = 0;
    double Percent = 0;
    bool HasBase = false;
    bool HasPercent = false;
    std::string Reason;
    std::string ReasonCode;
    std::string VatCategory;  // empty on line level
    double VatRate = 0;
    bool HasVatRate = false;
};

struct TXVat {
    std::string Category;  // BT-118
    double Rate = 0;       // BT-119
    bool HasRate = false;
    double Basis = 0;          // BT-116
    double Amount = 0;         // BT-117
    std::string ExemptReason;  // BT-120
    std::string ExemptCode;    // BT-121
};

// Item attributes (BT-160/161) and classification codes (Name = list id BT-158-1, Value = code BT-158).
struct TXAttribute {
    std::string Name;
    std::string Value;
};

struct TXLine {
    std::string Id;            // BT-126
    std::string Note;          // BT-127, the first one only
    std::string Name;          // BT-153
    std::string Description;   // BT-154
    std::string SellerItemId;  // BT-155
    std::string BuyerItemId;   // BT-156
    std::string StdItemId;     // BT-157
    std::string StdItemScheme;
    std::string OriginCountry;  // BT-159
    std::string ObjectId;       // BT-128
    std::string ObjectScheme;
    std::string OrderLineRef;   // BT-132
    std::string AccountingRef;  // BT-133
    std::vector<TXAttribute> ClassCodes;
    double Quantity = 0;       // BT-129
    std::string UnitCode;      // BT-130
    double NetPrice = 0;       // BT-146
    double GrossPrice = 0;     // BT-148
    double PriceDiscount = 0;  // BT-147
    double BaseQuantity = 0;   // BT-149
    bool HasGross = false;
    bool HasPriceDiscount = false;
    bool HasBaseQuantity = false;
    std::string BaseQuantityUnit;  // BT-150
    double LineTotal = 0;          // BT-131
    std::string VatCategory;       // BT-151
    double VatRate = 0;            // BT-152
    bool HasVatRate = false;
    TDateTime PeriodStart = 0;  // BT-134
    TDateTime PeriodEnd = 0;    // BT-135
    std::vector<TXAllowCharge> AllowCharges;
    std::vector<TXAttribute> Attributes;
    // Sub-invoice lines of the XRechnung extension (UBL SubInvoiceLine, CII lines naming this one as
    // their parent), in document order; a line with sub-lines is a group whose total sums them.
    std::vector<TXLine> SubLines;
    std::string StatusCode;  // CII LineStatusReasonCode of a sub-line: DETAIL, GROUP or INFORMATION
};

struct TXAttachment {
    std::string Id;               // BT-122
    std::string Description;      // BT-123
    std::string FileName;         // BT-125-2
    std::string MimeType;         // BT-125-1
    std::string Uri;              // BT-124
    std::string TypeCode;         // UNTDID 1001
    TBytes Data;                  // decoded from Base64; empty when only referenced
    bool DataUnreadable = false;  // the document is embedded, but its Base64 cannot be decoded
};

// All text is UTF-8. Dates are TDateTime values, 0 when not given.
class TXInvoice {
public:
    TXSyntax Syntax = TXSyntax::sxUBL;
    std::string SourceFile;
    TBytes RawXml;
    std::string CustomizationId;                // BT-24
    std::string ProcessId;                      // BT-23
    std::string Number;                         // BT-1
    std::string TypeCode;                       // BT-3
    TDateTime IssueDate = 0;                    // BT-2
    TDateTime DueDate = 0;                      // BT-9
    TDateTime TaxPointDate = 0;                 // BT-7
    std::string Currency;                       // BT-5
    std::string TaxCurrency;                    // BT-6
    std::string BuyerReference;                 // BT-10
    std::string OrderRef;                       // BT-13
    std::string SalesOrderRef;                  // BT-14
    std::string ContractRef;                    // BT-12
    std::string ProjectRef;                     // BT-11
    std::string ProjectName;                    // CII sources only
    std::string ReceivingAdviceRef;             // BT-15
    std::string DespatchAdviceRef;              // BT-16
    std::string TenderRef;                      // BT-17
    std::string ObjectRef;                      // BT-18
    std::string ObjectScheme;                   // BT-18-1
    std::string AccountingRef;                  // BT-19
    std::vector<std::string> Notes;             // BT-22
    std::vector<TXPrecedingInvoice> Preceding;  // BG-3
    TXParty Seller;                             // BG-4
    TXParty Buyer;                              // BG-7
    TXParty Payee;                              // BG-10
    TXParty TaxRep;                             // BG-11
    std::string DeliveryName;                   // BT-70
    std::string DeliveryLocationId;             // BT-71
    std::string DeliveryLocationScheme;         // BT-71-1
    TXAddress DeliveryAddress;                  // BG-15
    TDateTime DeliveryDate = 0;                 // BT-72
    TDateTime PeriodStart = 0;                  // BT-73
    TDateTime PeriodEnd = 0;                    // BT-74
    std::string PaymentMeansCode;               // BT-81
    std::string PaymentMeansText;               // BT-82
    std::string RemittanceInfo;                 // BT-83
    std::vector<TXAccount> Accounts;            // BG-17
    std::string CardPan;                        // BT-87
    std::string CardHolder;                     // BT-88
    std::string CardNetwork;                    // card network (e.g. VISA); UBL sources only, CII has no element for it
    std::string MandateRef;                     // BT-89
    std::string CreditorId;                     // BT-90
    std::string DebitedAccount;                 // BT-91
    std::string PaymentTerms;                   // BT-20, several terms joined with "\n"
    std::vector<TXAllowCharge> AllowCharges;    // BG-20, BG-21
    std::vector<TXVat> Vats;                    // BG-23
    std::vector<TXLine> Lines;                  // BG-25
    double LineTotal = 0;                       // BT-106
    double AllowanceTotal = 0;                  // BT-107
    double ChargeTotal = 0;                     // BT-108
    double TaxBasisTotal = 0;                   // BT-109
    double TaxTotal = 0;                        // BT-110
    double GrandTotal = 0;                      // BT-112
    double Prepaid = 0;                         // BT-113
    double Rounding = 0;                        // BT-114
    double DuePayable = 0;                      // BT-115
    double TaxTotalTaxCurrency = 0;             // BT-111
    bool HasTaxTotalTaxCurrency = false;
    std::vector<TXAttachment> Attachments;  // BG-24
    bool PartialAsInvoice = false;          // set by the caller after loading, never by a reader

    bool IsCreditNote() const;
    bool DocTypeOverridden() const;
    std::string DocTypeText() const;
    std::string SyntaxText() const;
    std::string ProfileText() const;
};

// A note written as "#AAI#text" carries its subject code (UNTDID 4451) in front of its text; a
// note without one has an empty code and its whole text.
struct TXNoteParts {
    std::string SubjectCode;
    std::string Text;
};
TXNoteParts SplitNoteSubject(const std::string& note);

std::string PartyDisplayName(const TXParty& party);
bool AddressIsEmpty(const TXAddress& address);
bool PartyIsEmpty(const TXParty& party);
