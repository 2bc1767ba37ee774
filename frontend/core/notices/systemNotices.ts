import { noticePermissionGranted, noticePermissionState, notify, requestNoticePermission } from "../desktop/index.js";
import { readSetting, storedSettings } from "../prefs/index.js";

// Operating-system notices: the server's notifications handed over by the notification centre,
// and the new-mail notice of the mail store. The permission is worked out once per page.

let permission: Promise<boolean> | undefined;

async function decidePermission(): Promise<boolean> {
  try {
    const state = noticePermissionState();
    if (state !== "default") return state === "granted";
    if (await noticePermissionGranted()) return true;
    return (await requestNoticePermission()) === "granted";
  } catch {
    return false;
  }
}

/** Whether notices may be shown; every call after the first in a page gets the first answer. */
export function ensureNoticePermission(): Promise<boolean> {
  permission ??= decidePermission();
  return permission;
}

export async function showSystemNotice(title: string, body: string): Promise<void> {
  try {
    if (await ensureNoticePermission()) await notify(title, body);
  } catch {
    // A notice that cannot be shown is skipped.
  }
}

/** The notice for newly arrived mail, unless the preference switches it off. */
export async function showNewMailNotice(sender: string, subject: string): Promise<void> {
  try {
    if (!readSetting(storedSettings.notifyNewMail)) return;
    if (await ensureNoticePermission()) await notify(sender, subject || "(no subject)");
  } catch {
    // A notice that cannot be shown is skipped.
  }
}

