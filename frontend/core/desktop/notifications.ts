import { z } from "zod";
import { invoke, isDesktop } from "./bridge.js";

/** The web view's own permission state, or "default" where the page has no notification facility. */
export function noticePermissionState(): NotificationPermission {
  return typeof Notification === "undefined" ? "default" : Notification.permission;
}

/** Whether the desktop notification facility already grants notices; false outside the shell. */
export async function noticePermissionGranted(): Promise<boolean> {
  if (!isDesktop()) return false;
  return z.boolean().parse(await invoke("plugin:notification|is_permission_granted"));
}

/** Asks for the permission; the platform may answer without asking the user. */
export async function requestNoticePermission(): Promise<NotificationPermission> {
  if (typeof Notification === "undefined") return "denied";
  return Notification.requestPermission();
}

/** Shows one operating-system notification. */
export async function notify(title: string, body: string): Promise<void> {
  if (isDesktop()) {
    await invoke("plugin:notification|notify", { options: { title, body } });
    return;
  }
  new Notification(title, { body });
}
