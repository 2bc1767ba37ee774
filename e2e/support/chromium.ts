import { chromium, type Browser } from "playwright-core";

// Debian's Chromium, headless, with the flags this machine's closed network needs.
// Playwright gives each launch a fresh, empty profile.
export function launchChromium(): Promise<Browser> {
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
}
