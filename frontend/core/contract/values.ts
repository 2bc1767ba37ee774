// The value kinds every contract field is built from.
import { z } from "zod";
import { isIsoDateShape, isIsoTimestamp, isRealIsoDate } from "./dates";

export interface TextLimits {
  min?: number;
  max?: number;
  exactly?: number;
}

const textChecks = new WeakMap<object, TextLimits>();

/**
 * Text whose limits count UTF-16 code units, as `String.length` does (zod's
 * own length checks count code points). A breach is zod's own too_small or
 * too_big issue, so that refusals and forms word it as for any other limit.
 */
export function text(limits: TextLimits = {}) {
  const { min, max, exactly } = limits;
  const check: z.core.CheckFn<string> = (payload) => {
    const { length } = payload.value;
    const exact = exactly !== undefined;
    const short = (minimum: number) => payload.issues.push({ code: "too_small", origin: "string", minimum, inclusive: true, exact, input: payload.value });
    const long = (maximum: number) => payload.issues.push({ code: "too_big", origin: "string", maximum, inclusive: true, exact, input: payload.value });
    if (exactly !== undefined && length !== exactly) (length < exactly ? short : long)(exactly);
    if (min !== undefined && length < min) short(min);
    if (max !== undefined && length > max) long(max);
  };
  textChecks.set(check, limits);
  return z.string().check(check);
}

/** The limits that `text` gave a check of a string schema, if it was one of its checks. */
export const textLimitsOf = (check: unknown): TextLimits | undefined =>
  typeof check === "function" ? textChecks.get(check) : undefined;

/** 8-4-4-4-12 hexadecimal digits in either case; no version digit is required. */
export const Uuid = z.guid();

/** A moment: `IsoDate`, T, hours and minutes, optional seconds and fraction, Z. */
export const IsoTimestamp = z.string().refine(isIsoTimestamp, "must be a UTC moment ending in Z");

/** A calendar date of the shape YYYY-MM-DD; the day need not exist. */
export const IsoDate = z.string().refine(isIsoDateShape, "must be a date of the form YYYY-MM-DD");

/** A calendar date whose month and day exist. */
export const RealIsoDate = z.string().refine(isRealIsoDate, "must be a real date of the form YYYY-MM-DD");

const EMAIL = /^(?!\.)(?!.*\.\.)[A-Za-z0-9_'+.-]*[A-Za-z0-9_+-]@(?:[A-Za-z0-9][A-Za-z0-9-]*\.)+[A-Za-z]{2,}$/;

/** True for an e-mail address of the contract's pattern: the one rule forms and the stand-in check. */
export const isEmailAddress = (value: string) => EMAIL.test(value);

const EMAIL_HINT = "use an e-mail address such as name@example.com";

/** An e-mail address of the contract's pattern; limits count UTF-16 units. */
export function email(limits: TextLimits = {}) {
  return text(limits).refine(isEmailAddress, EMAIL_HINT);
}

/** An e-mail address as a person typed it, spaces around it dropped by the service; blank text is none. */
export function typedEmail(limits: TextLimits = {}) {
  return text(limits).refine((value) => value.trim() === "" || isEmailAddress(value.trim()), EMAIL_HINT);
}

/** An absolute address that the standard URL parser accepts. */
export const WebAddress = z.string().refine((value) => URL.canParse(value), "must be an absolute address");

/** A whole number. */
export const Integer = z.int();

/** A whole number of at least 0. */
export const Count = z.int().min(0);

/** A count of the currency's minor unit; read with the record's currency. */
export const MinorUnits = z.int();

/** A currency code exactly three characters long (payments). */
export const PaymentCurrency = text({ exactly: 3 });

/** Hundredths of a percent: 2100 is 21 %. */
export const BasisPoints = z.number();

/** A number from 0 to 1. */
export const Confidence = z.number().min(0).max(1);

/**
 * A country's two-letter code ("DE"), in either case. The field takes any length, so that a name
 * typed in full is refused with the hint rather than cut to its first two letters.
 */
export const CountryCode = z.string().refine((value) => /^[A-Za-z]{2}$/.test(value), "use the two-letter country code, such as SE");

/** Any JSON value, kept as it comes. */
export const JsonValue = z.json();

/** An object of JSON values under text keys. */
export const JsonMap = z.record(z.string(), z.json());

/** An answer no screen reads: the operations table expects nothing particular of it. */
export const UnreadAnswer = z.unknown();

const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const JPEG_SIGNATURE = [0xff, 0xd8, 0xff];

/** The kind of image the bytes are, read from their first bytes, not from a name or a claimed type; null for neither. */
export function imageTypeOf(bytes: Uint8Array): "image/png" | "image/jpeg" | null {
  const starts = (signature: readonly number[]) => signature.every((byte, index) => bytes[index] === byte);
  return starts(PNG_SIGNATURE) ? "image/png" : starts(JPEG_SIGNATURE) ? "image/jpeg" : null;
}

/** Said of a logo whose bytes are no PNG or JPEG image. */
export const NOT_A_LOGO_IMAGE = "use a PNG or JPEG image";
