import type { DirectoryCompany, DirectoryLocation } from "../../core/contract/index.js";
import { textOrNull } from "./formText.js";

/** Suggestions for a location's free-text type. */
export const locationKinds = [
  "Hotel",
  "Office",
  "Warehouse",
  "Shop",
  "Restaurant",
  "Factory",
  "Branch",
  "Venue",
  "Property",
  "Distribution centre",
  "Service centre",
  "Other",
] as const;

const DEFAULT_KIND = "Other";
export const COORDINATES_MESSAGE = "Coordinates must be numbers, like 41.3874 and 2.1686";

export interface LocationDraft {
  name: string;
  kind: string;
  /** Empty for the organisation's own. */
  companyId: string;
  addressLine1: string;
  city: string;
  country: string;
  latitude: string;
  longitude: string;
}

export const blankLocationDraft: LocationDraft = { name: "", kind: DEFAULT_KIND, companyId: "", addressLine1: "", city: "", country: "", latitude: "", longitude: "" };

export const locationDraftOf = (location: DirectoryLocation): LocationDraft => ({
  name: location.name,
  kind: location.kind,
  companyId: location.companyId ?? "",
  addressLine1: location.addressLine1 ?? "",
  city: location.city ?? "",
  country: location.country ?? "",
  latitude: location.latitude === null ? "" : String(location.latitude),
  longitude: location.longitude === null ? "" : String(location.longitude),
});

/** A coordinate as typed: null when blank, undefined when it is not a decimal number with a point. */
function coordinate(text: string): number | null | undefined {
  const trimmed = text.trim();
  if (!trimmed) return null;
  return /^[+-]?(?:\d+\.?\d*|\.\d+)$/.test(trimmed) ? Number(trimmed) : undefined;
}

/** The location as the server takes it, or the message that stops it being sent. */
export function locationRequest(draft: LocationDraft) {
  const latitude = coordinate(draft.latitude);
  const longitude = coordinate(draft.longitude);
  if (latitude === undefined || longitude === undefined) return { ok: false, error: COORDINATES_MESSAGE } as const;
  return {
    ok: true,
    request: {
      name: draft.name.trim(),
      kind: draft.kind.trim() || DEFAULT_KIND,
      companyId: draft.companyId || null,
      city: textOrNull(draft.city),
      country: textOrNull(draft.country),
      addressLine1: textOrNull(draft.addressLine1),
      latitude,
      longitude,
    },
  } as const;
}

/** Who a location belongs to, as its row says it. */
export function ownerLabel(location: DirectoryLocation, companies: readonly DirectoryCompany[]): string {
  if (!location.companyId) return "Our own";
  return companies.find((company) => company.id === location.companyId)?.name ?? "—";
}
