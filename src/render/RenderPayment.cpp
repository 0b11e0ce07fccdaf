/*
 * Draws the payment section under its title through LabelValue. It prints the payment means, due
 * date and terms, then holder, IBAN or account, and BIC of each bank account. These are followed
 * by the remittance text, the direct-debit mandate data and a masked card number.
 */
#include "base/AsciiText.h"
#include "model/CodeLists.h"
#include "render/GermanFormat.h"
#include "render/RenderText.h"
#include "render/Renderer.h"
#include "render/Utf8Text.h"

void TRenderer::DrawPayment()
{
    SectionTitle("Zahlungsinformationen");

    std::string means = PaymentMeansName(Inv.PaymentMeansCode);
    // The free text is appended only when it says something other than the code's name.
    if (!Inv.PaymentMeansText.empty() && !SameIgnoringAsciiCase(Inv.PaymentMeansText, means))
        means = JoinNonEmpty({means, Inv.PaymentMeansText}, " \u2013 ");
    LabelValue("Zahlungsart", means);
    if (Inv.DueDate != 0)
        LabelValue("Fällig am", FmtDate(Inv.DueDate));
    LabelValue("Zahlungsbedingungen", Inv.PaymentTerms);

    for (const TXAccount& account : Inv.Accounts) {
        LabelValue("Kontoinhaber", account.Name);
        // Values of 15 or more characters are printed as an IBAN grouped in fours; shorter ones
        // are printed unchanged under "Konto".
        if (Utf8Length(account.Iban) >= 15)
            LabelValue("IBAN", FormatIban(account.Iban));
        else
            LabelValue("Konto", account.Iban);
        LabelValue("BIC", account.Bic);
    }

    // Without remittance text, the invoice number serves as the payment reference, but only when
    // there is an account to pay to.
    if (!Inv.RemittanceInfo.empty())
        LabelValue("Verwendungszweck", Inv.RemittanceInfo);
    else if (!Inv.Accounts.empty())
        LabelValue("Verwendungszweck", Inv.Number);
    LabelValue("Mandatsreferenz", Inv.MandateRef);
    LabelValue("Gläubiger-ID", Inv.CreditorId);
    if (!Inv.DebitedAccount.empty())
        LabelValue("Belastetes Konto", FormatIban(Inv.DebitedAccount));
    if (!Inv.CardPan.empty()) {
        // Only the last four characters of the card number are printed.
        std::string card = "**** " + Utf8Right(Inv.CardPan, 4);
        if (!Inv.CardHolder.empty())
            card += ", " + Inv.CardHolder;
        LabelValue("Karte", card);
    }
}
