import type { InputLimits } from "../contract/limits.js";

export type ValidationResult<T> = { ok: true; value: T } | { ok: false; message: string };

export interface SignInName {
  prefix: string;
  localName: string;
  username: string;
}

const SEPARATOR = "-";
const PREFIX_MIN = 2;
const PREFIX_MAX = 8;
const LOCAL_MIN = 2;
const LOCAL_MAX = 32;
const PASSWORD_MIN = 10;
const PASSWORD_MAX = 200;

/**
 * The limits of the password fields as the contract gives them, here so that the sign-in screens
 * need not load the contract's schemas before the first screen: a new password, and the one a
 * person signs in with.
 */
export const passwordLimits = {
  newPassword: { minLength: PASSWORD_MIN, maxLength: PASSWORD_MAX },
  currentPassword: { minLength: 1, maxLength: PASSWORD_MAX },
} as const satisfies Record<string, InputLimits>;
const SAMPLE_SIGN_IN_NAME = "AB-anna";

const fail = (message: string) => ({ ok: false, message }) as const;

// Case mapping independent of the user's language.
const upper = (text: string) => text.trim().toUpperCase();
const lower = (text: string) => text.trim().toLowerCase();

export function validatePrefix(text: string): ValidationResult<string> {
  const prefix = upper(text);
  if (prefix.length < PREFIX_MIN) return fail(`A company prefix needs at least ${PREFIX_MIN} characters.`);
  if (prefix.length > PREFIX_MAX) return fail(`A company prefix cannot be longer than ${PREFIX_MAX} characters.`);
  if (!/^[A-Z0-9]+$/.test(prefix)) return fail("Use letters and digits only — no spaces, dots or hyphens.");
  return { ok: true, value: prefix };
}

export function validateLocalName(text: string): ValidationResult<string> {
  const localName = lower(text);
  if (localName.includes(SEPARATOR)) return fail("Leave out the hyphen — Zarim adds the company prefix for you.");
  if (localName.length < LOCAL_MIN) return fail(`A username needs at least ${LOCAL_MIN} characters.`);
  if (localName.length > LOCAL_MAX) return fail(`A username cannot be longer than ${LOCAL_MAX} characters.`);
  if (localName.includes("@")) return fail("A username is not an email address — leave out the @.");
  if (!/^[a-z0-9](?:[a-z0-9._]*[a-z0-9])?$/.test(localName)) {
    return fail("Use letters, numbers, dots and underscores, starting and ending with a letter or number.");
  }
  return { ok: true, value: localName };
}

export function buildUsername(prefix: string, localName: string): string {
  return `${upper(prefix)}${SEPARATOR}${lower(localName)}`;
}

export function parseSignInName(text: string): ValidationResult<SignInName> {
  const name = text.trim();
  const cut = name.indexOf(SEPARATOR);
  if (cut < 0) return fail(`Include your company prefix, like ${SAMPLE_SIGN_IN_NAME}. Your workspace owner has it.`);
  const prefix = validatePrefix(name.slice(0, cut));
  if (!prefix.ok) return prefix;
  const localName = validateLocalName(name.slice(cut + 1));
  if (!localName.ok) return localName;
  return {
    ok: true,
    value: { prefix: prefix.value, localName: localName.value, username: buildUsername(prefix.value, localName.value) },
  };
}

export function validatePassword(text: string, minimum = PASSWORD_MIN): ValidationResult<string> {
  if (text.length < minimum) return fail(`Passwords need at least ${minimum} characters.`);
  if (text.length > PASSWORD_MAX) return fail("That password is too long.");
  return { ok: true, value: text };
}
