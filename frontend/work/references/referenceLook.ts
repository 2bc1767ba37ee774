import type { Reference, ReferenceState } from "../../core/contract/index.js";
import type { IconName } from "../../styles/icons/iconSet.js";

// How a reference looks: its icon from the title, its tone from the id, its state chip.

const iconRows: readonly [IconName, readonly string[]][] = [
  ["bed", ["hotel", "hostel", "resort", "albergue", "apartament", "apartment", "posada", "inn", "hospedaje", "camping"]],
  ["graduationCap", ["school", "escuela", "colegio", "college", "university", "universidad", "academy", "academia", "instituto", "institute", "campus", "uni"]],
  ["landmark", ["museum", "museo", "palacio", "palace", "castillo", "castle", "catedral", "cathedral", "monasterio", "teatro", "theatre", "theater"]],
  ["plane", ["vuelo", "flight", "airport", "aeropuerto", "traslado", "transfer", "bus", "coach", "tren", "train", "renfe", "ferry", "shuttle"]],
  ["receipt", ["factura", "invoice", "payment", "pago", "deposit", "dep[oó]sito", "abono", "refund", "reembolso", "presupuesto", "quote"]],
  ["ticket", ["entrada", "entradas", "ticket", "tickets", "visita", "tour", "excursi[oó]n", "excursion", "parque", "park", "show", "concierto"]],
  ["users", ["grupo", "group", "team", "equipo", "club", "asociaci[oó]n", "association", "familia"]],
  ["briefcase", ["reserva", "booking", "orden", "order", "pedido", "contrato", "contract", "claim", "reclamaci[oó]n"]],
];

// A keyword counts only where no ASCII letter, digit or underscore touches it.
const iconTests = iconRows.map(([icon, words]) => [icon, new RegExp(`(?<![A-Za-z0-9_])(?:${words.join("|")})(?![A-Za-z0-9_])`)] as const);
const twoWords = /[A-Za-z]{3,}\s+[A-Za-z]{3,}/;

export function referenceIcon(title: string): IconName {
  const lower = title.toLowerCase();
  for (const [icon, test] of iconTests) if (test.test(lower)) return icon;
  return twoWords.test(title) ? "building" : "hash";
}

const tones = ["blue", "green", "purple", "orange", "teal", "pink", "amber"] as const;
export type ReferenceTone = (typeof tones)[number];

export function referenceTone(id: string): ReferenceTone {
  let h = 0;
  for (let i = 0; i < id.length; i += 1) h = (Math.imul(h, 31) + id.charCodeAt(i)) >>> 0;
  return tones[h % tones.length] as ReferenceTone;
}

export const stateChipClass: Record<ReferenceState, string> = {
  PROPOSED: "chip-ai",
  ACTIVE: "chip-active",
  CLOSED: "chip-tag",
  ARCHIVED: "chip-muted",
};

/** The part of a mailbox address before its first at sign. */
export const mailboxLocalPart = (address: string) => address.split("@")[0] ?? address;

export const codeText = (code: { label: string; value: string }) => `${code.label}: ${code.value}`;

export const isDetected = (reference: Pick<Reference, "createdByKind">) => reference.createdByKind !== "USER";
