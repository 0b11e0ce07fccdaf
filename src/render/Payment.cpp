#include "base/GermanFormat.h"
#include "render/InvoiceBlocks.h"
#include "render/PartyTexts.h"
#include "render/PaymentTermsText.h"
#include "render/RenderText.h"
#include "base/Utf8Text.h"

namespace {

// Card payment rules allow at most the last six digits on an invoice: a number of up to six
// characters is already that part and stays whole, a longer one keeps only its last four.
std::string MaskedCardNumber(const std::string& pan)
{
    return "**** " + (Utf8Length(pan) <= 6 ? pan : Utf8Right(pan, 4));
}

}  // namespace

void DrawPayment(TPageFrame& frame, const TXInvoice& inv)
{
    frame.SectionTitle("Zahlungsinformationen");

    frame.LabelValue("Zahlungsart", PaymentMeansLine(inv.PaymentMeansCode, inv.PaymentMeansText));
    if (inv.DueDate != 0)
        frame.LabelValue("Fällig am", GermanDate(inv.DueDate));
    frame.LabelValue("Zahlungsbedingungen",
                     PaymentTermsText(inv.PaymentTerms, {inv.IssueDate, inv.DuePayable, inv.Currency}));

    // Several accounts are set apart by a small gap, so no BIC is read with the wrong IBAN.
    for (size_t i = 0; i < inv.Accounts.size(); ++i) {
        const TXAccount& account = inv.Accounts[i];
        if (i > 0)
            frame.MoveDown(1.8);
        frame.LabelValue("Kontoinhaber", account.Name);
        if (Utf8Length(account.Iban) >= 15)
            frame.LabelValue("IBAN", FormatIban(account.Iban));
        else
            frame.LabelValue("Konto", account.Iban);
        frame.LabelValue("BIC", account.Bic);
    }

    if (!inv.RemittanceInfo.empty())
        frame.LabelValue("Verwendungszweck", inv.RemittanceInfo);
    else if (!inv.Accounts.empty())
        frame.LabelValue("Verwendungszweck", inv.Number);
    frame.LabelValue("Mandatsreferenz", inv.MandateRef);
    frame.LabelValue("Gläubiger-ID", inv.CreditorId);
    if (!inv.DebitedAccount.empty())
        frame.LabelValue("Belastetes Konto", FormatIban(inv.DebitedAccount));
    if (!inv.CardPan.empty())
        frame.LabelValue(
            "Karte",
            JoinNonEmpty({JoinNonEmpty({inv.CardNetwork, MaskedCardNumber(inv.CardPan)}, " "), inv.CardHolder}, ", "));
}
