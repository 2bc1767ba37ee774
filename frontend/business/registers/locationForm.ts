import type { RegisterLocation } from "../../core/contract/index.js";

/** The kinds of location, in the order they are offered. */
export const locationKinds: readonly { kind: string; label: string }[] = [
  { kind: "OFFICE", label: "Office" },
  { kind: "WAREHOUSE", label: "Warehouse" },
  { kind: "SITE", label: "Site" },
  { kind: "REMOTE", label: "Remote" },
  { kind: "OTHER", label: "Other" },
];

/** A kind's label; a kind outside the list reads as it is. */
export const locationKindLabel = (kind: string) => locationKinds.find((entry) => entry.kind === kind)?.label ?? kind;

/** The drawer's form: every value a text while it is edited. */
export interface LocationForm {
  id: string | null;
  name: string;
  code: string;
  kind: string;
  city: string;
  country: string;
}

/** The drawer's two writes. */
export type LocationWrite = "save" | "archive";

export const newLocationForm: LocationForm = { id: null, name: "", code: "", kind: "OFFICE", city: "", country: "" };

export const locationFormOf = (location: RegisterLocation): LocationForm => ({
  id: location.id,
  name: location.name,
  code: location.code ?? "",
  kind: location.kind,
  city: location.city ?? "",
  country: location.country ?? "",
});

const orNull = (text: string) => text.trim() || null;

/** What a save sends: texts trimmed, an empty one as null. */
export const locationBody = (form: LocationForm) => ({
  locationId: form.id,
  name: form.name.trim(),
  code: orNull(form.code),
  kind: form.kind,
  city: orNull(form.city),
  country: orNull(form.country),
});

/** The present parts joined, or "—" when there are none. */
export const joinedOrDash = (parts: readonly (string | null)[], separator: string) => parts.filter((part) => part !== null && part !== "").join(separator) || "—";
