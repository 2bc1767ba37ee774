import { expect, test } from "vitest";
import { signInRefusalMessage, signInTransportMessage } from "./signInMessages.js";

test.each([
  [new Error("Zarim is NOT REACHABLE"), "Zarim cannot reach its server. Check your connection, then try again."],
  [new Error("Refused to connect to https://x because it violates the Content Security Policy"), "This build blocked the sign-in request. Restart the app so the updated security policy takes effect."],
  [new TypeError("NetworkError when attempting to fetch resource."), "The sign-in request could not leave the app. Check that you are online."],
  [new TypeError("Load failed"), "The sign-in request could not leave the app. Check that you are online."],
  [new Error("The auth service is asleep"), "The auth service is asleep"],
  [new Error(""), "Sign-in failed for an unknown reason."],
  ["plain text failure", "plain text failure"],
])("transport failure %s", (failure, text) => {
  expect(signInTransportMessage(failure)).toBe(text);
});

test.each([
  ["Invalid Login Credentials", "That email and password do not match an account."],
  ["Signups not allowed for this instance", "There is no Zarim account for that address. Ask your workspace owner for an invitation."],
  ["User not found", "There is no Zarim account for that address. Ask your workspace owner for an invitation."],
  ["Email not confirmed", "Confirm your email address first — check your inbox for the link."],
  ["Request rate limit reached", "Too many attempts. Wait a minute and try again."],
  ["Too many requests", "Too many attempts. Wait a minute and try again."],
  ["Account locked", "Account locked"],
])("refusal %s", (refusal, text) => {
  expect(signInRefusalMessage(refusal)).toBe(text);
});
