// The wording of the demo organisation's mail: counterparties and conversation templates.
// Placeholders: {contact} {first} {company} {ref} {port} {dest} {amount} {day} {me}.

export interface Counterparty {
  company: string;
  domain: string;
  contact: string;
  role: "customer" | "supplier" | "carrier" | "authority";
}

export const counterparties: readonly Counterparty[] = [
  { company: "Nordvik Timber AB", domain: "nordviktimber.example", contact: "Karin Åström", role: "customer" },
  { company: "Castellano Foods S.L.", domain: "castellanofoods.example", contact: "Diego Marín", role: "customer" },
  { company: "Vermeer Bloemen BV", domain: "vermeerbloemen.example", contact: "Sanne de Wit", role: "customer" },
  { company: "Hollis Outdoor Ltd", domain: "hollisoutdoor.example", contact: "Graham Hollis", role: "customer" },
  { company: "Baltic Reefer Line", domain: "balticreefer.example", contact: "Andrius Petrauskas", role: "carrier" },
  { company: "Kessler Spedition GmbH", domain: "kessler-spedition.example", contact: "Lena Kessler", role: "carrier" },
  { company: "Portside Terminals", domain: "portsideterminals.example", contact: "Omar Haddad", role: "supplier" },
  { company: "Clearway Customs Brokers", domain: "clearwaycustoms.example", contact: "Fiona McAllister", role: "supplier" },
  { company: "Aurora Packaging Oy", domain: "aurorapack.example", contact: "Mikko Laine", role: "supplier" },
  { company: "Delta Fuel Cards", domain: "deltafuel.example", contact: "Billing team", role: "supplier" },
  { company: "Harbour Insurance Mutual", domain: "harbourmutual.example", contact: "Claims desk", role: "supplier" },
  { company: "Tullverket Notices", domain: "customs-notices.example", contact: "Customs notices", role: "authority" },
];

export const ports: readonly [string, string][] = [
  ["Gothenburg", "Rotterdam"],
  ["Hamburg", "Valencia"],
  ["Gdynia", "Felixstowe"],
  ["Aarhus", "Antwerp"],
  ["Helsinki", "Le Havre"],
  ["Klaipėda", "Bremerhaven"],
];

export interface ConversationTemplate {
  /** Which mailbox the conversation lives in. */
  mailbox: "ops" | "accounts";
  roles: readonly Counterparty["role"][];
  subject: string;
  /** The turns, first from the outside party unless `outbound` starts it. */
  turns: readonly { outbound: boolean; text: string }[];
  attachment?: { filename: string; mimeType: string };
  html?: boolean;
  /** The range of {amount} in whole euros, in steps of ten; without it, that of freight invoices. */
  amounts?: readonly [number, number];
}

export const conversations: readonly ConversationTemplate[] = [
  {
    mailbox: "ops",
    roles: ["customer"],
    subject: "Booking request {ref}: 2 x 40' HC {port} → {dest}",
    turns: [
      { outbound: false, text: "Hi,\n\nWe have two 40' high cubes ready for collection at our {port} warehouse from {day}. Could you book them on the next sailing to {dest} and send us the cut-off times?\n\nBest regards,\n{contact}\n{company}" },
      { outbound: true, text: "Hello {first},\n\nThanks, booked on the Thursday sailing. Cut-off for the containers is Wednesday 14:00, VGM by Tuesday noon. Our booking reference is {ref}.\n\nKind regards,\n{me}" },
      { outbound: false, text: "Perfect, thank you. The commercial invoice and packing list follow tomorrow.\n\n{contact}" },
    ],
  },
  {
    mailbox: "ops",
    roles: ["customer"],
    subject: "Quote needed: groupage {port} to {dest}, 6 pallets",
    // Six pallets of groupage cost hundreds of euros, not tens of thousands.
    amounts: [900, 2400],
    turns: [
      { outbound: false, text: "Good morning,\n\nCould you quote groupage for 6 euro pallets (approx. 2,900 kg, non-stackable) from {port} to {dest}, collection next week?\n\nThanks,\n{contact}" },
      { outbound: true, text: "Hi {first},\n\nOur rate is EUR {amount} all-in door to door, transit 4–5 working days, valid until the end of the month. Shall I go ahead and book collection?\n\nBest,\n{me}" },
    ],
  },
  {
    mailbox: "ops",
    roles: ["carrier"],
    subject: "Delay notice: vessel schedule change affecting {ref}",
    html: true,
    turns: [
      { outbound: false, text: "Dear customer,\n\nDue to congestion at {dest}, the vessel carrying booking {ref} will arrive approximately 36 hours late. New ETA: {day}.\n\nWe apologise for the inconvenience.\n\n{company} customer service" },
      { outbound: true, text: "Thanks for the notice. Please confirm whether the free time at {dest} will be extended accordingly.\n\n{me}" },
    ],
  },
  {
    mailbox: "ops",
    roles: ["supplier"],
    subject: "Customs documents for {ref} — T1 transit declaration",
    attachment: { filename: "T1-declaration-{ref}.pdf", mimeType: "application/pdf" },
    turns: [
      { outbound: false, text: "Hello,\n\nPlease find attached the T1 transit declaration for shipment {ref}. The MRN is included on page 1. Let us know if the seal numbers need correcting.\n\nRegards,\n{contact}\n{company}" },
      { outbound: true, text: "Received, thank you. Seal numbers are correct.\n\n{me}" },
    ],
  },
  {
    mailbox: "ops",
    roles: ["customer"],
    subject: "Proof of delivery for {ref}?",
    turns: [
      { outbound: false, text: "Hi,\n\nOur customer in {dest} says the goods arrived but we have not received the POD. Could you send it over?\n\nThanks,\n{contact}" },
      { outbound: true, text: "Hi {first}, POD attached — signed on {day} at 10:42.\n\n{me}" },
    ],
  },
  {
    mailbox: "ops",
    roles: ["supplier"],
    subject: "Terminal handling: gate-in confirmation {ref}",
    turns: [
      { outbound: false, text: "Gate-in confirmed for container {ref} at {port} terminal, stack position B-14-03. Reefer plugged in at -18 °C.\n\n{company} operations" },
    ],
  },
  {
    mailbox: "ops",
    roles: ["customer"],
    subject: "Damaged pallet on arrival — shipment {ref}",
    attachment: { filename: "damage-photo-{ref}.jpg", mimeType: "image/jpeg" },
    turns: [
      { outbound: false, text: "Hello,\n\nOne pallet of shipment {ref} arrived with a broken corner and wet cartons. Photo attached. How do we open a claim?\n\n{contact}\n{company}" },
      { outbound: true, text: "Sorry to hear that, {first}. Please note the damage on the CMR and keep the goods. I have informed our insurer and will send you the claim form today.\n\n{me}" },
      { outbound: false, text: "Noted on the CMR. Waiting for the form.\n\n{contact}" },
    ],
  },
  {
    mailbox: "accounts",
    roles: ["supplier", "carrier"],
    subject: "Invoice {ref} from {company}",
    attachment: { filename: "invoice-{ref}.pdf", mimeType: "application/pdf" },
    turns: [
      { outbound: false, text: "Dear accounts team,\n\nPlease find attached invoice {ref} for EUR {amount}, due in 30 days. Bank details are on the invoice.\n\nKind regards,\n{contact}\n{company}" },
    ],
  },
  {
    mailbox: "accounts",
    roles: ["customer"],
    subject: "Payment reminder: our invoice {ref}",
    turns: [
      { outbound: true, text: "Dear {first},\n\nAccording to our records, invoice {ref} for EUR {amount} was due on {day} and is still open. Could you let us know when payment is scheduled?\n\nBest regards,\n{me}" },
      { outbound: false, text: "Hi,\n\nApologies — the payment is approved and will go out with Friday's run.\n\n{contact}" },
    ],
  },
  {
    mailbox: "accounts",
    roles: ["supplier"],
    subject: "Monthly statement {company}",
    html: true,
    attachment: { filename: "statement-{ref}.csv", mimeType: "text/csv" },
    turns: [
      { outbound: false, text: "Your monthly statement is attached. Total open: EUR {amount}.\n\n{company} billing" },
    ],
  },
  {
    mailbox: "accounts",
    roles: ["supplier"],
    subject: "Credit note for {ref}",
    turns: [
      { outbound: true, text: "Hello {first},\n\nInvoice {ref} charges demurrage for three days although the container was collected within free time. Could you issue a credit note?\n\nThanks,\n{me}" },
      { outbound: false, text: "You are right, apologies. Credit note follows.\n\n{contact}" },
      { outbound: true, text: "Thank you, received.\n\n{me}" },
    ],
  },
];

export const htmlFooter =
  '<p style="color:#667">You receive this message because you are a customer of {company}.</p>' +
  '<img src="https://tracking.{domain}/open.gif" width="1" height="1" alt="">';
