import type { Books } from "./books.js";
import type { Membership } from "./records.js";
import { seededRandom } from "./random.js";

// The demo company's sales records: a quote, a booking, a proforma and a contract, each type with
// its own statuses, priced in lines with tax rates and two currencies. Its own generator keeps
// the rest of the seed's identifiers as they are.

export function seedSales(books: Books, now: number, owner: Membership, ownerName: string): void {
  const rng = seededRandom(0x5a1e);
  const day = 86_400_000;
  const iso = (ms: number) => new Date(ms).toISOString();
  const kinds = [
    ["quote", "Quote", "Quotes", "QUO"],
    ["booking", "Booking", "Bookings", "BKG"],
    ["proforma", "Proforma", "Proformas", "PRO"],
    ["contract", "Contract", "Contracts", "CON"],
  ] as const;
  const types = kinds.map(([key, nameSingular, namePlural, codePrefix]) => ({
    id: rng.uuid(), key, systemKey: key, nameSingular, namePlural, icon: "file", colour: null, codePrefix,
    statuses: [{ key: "OPEN", label: "Open" }, { key: "DONE", label: "Done", terminal: true }], defaultStatus: "OPEN", enabled: true, position: books.objectTypes.length,
    fields: [{ id: rng.uuid(), key: "client", label: "Client", kind: "TEXT" as const, config: {}, required: false, uniqueValue: false, position: 0, system: false }],
  }));
  books.objectTypes.push(...types);
  const records: [number, string, string, string, { description: string; qty: number; unitMinor: number; taxBp: number }[]][] = [
    [0, "Reefer lane Gothenburg–Rotterdam, spring", "Nordhafen Logistik GmbH", "EUR", []],
    [1, "Lisbon groupage, May", "Hotel Mar", "EUR", [{ description: "Customs clearance", qty: 2, unitMinor: 9500, taxBp: 2500 }]],
    [2, "Oslo pallets", "Fjord Seafood AS", "SEK", [{ description: "Euro pallet", qty: 40, unitMinor: 1200, taxBp: 2500 }]],
    [3, "Road freight frame agreement", "Nordvik Timber AB", "EUR", [{ description: "FTL road freight, per km", qty: 1200, unitMinor: 185, taxBp: 2500 }]],
  ];
  records.forEach(([kind, title, client, currency, lineItems]) => {
    const type = types[kind];
    if (!type) return;
    books.records.push({
      id: rng.uuid(), objectTypeId: type.id, code: `${type.codePrefix}-001`, title, status: "OPEN", ownerMembershipId: owner.id, ownerName, startsOn: null, endsOn: null,
      dueOn: iso(now + 14 * day).slice(0, 10), amountMinor: null, currency, data: { client, lineItems }, trust: "HUMAN_VERIFIED", lastActivityAt: iso(now - day), createdAt: iso(now - 10 * day),
    });
  });
}
