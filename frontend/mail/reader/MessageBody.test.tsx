// @vitest-environment jsdom
// The purifier needs a standards-complete DOM; happy-dom lets active content through it.
import { cleanup, render } from "@testing-library/react";
import { afterEach, expect, test } from "vitest";
import { buildMessageDetail } from "../../core/contract/fixtures/index.js";
import { until } from "../../core/stores/testing/standinStores.js";
import { MessageBody } from "./MessageBody.js";

afterEach(cleanup);

test("a long HTML body shows the message's text while it is prepared, then the frame", async () => {
  const paragraphs = Array.from({ length: 400 }, (_, i) => `<p onclick="steal()">Line ${i} ${"text ".repeat(50)}</p>`).join("");
  const message = buildMessageDetail({ bodyText: "The plain text", bodyHtml: `<div>${paragraphs}</div>` });
  const { container } = render(<MessageBody message={message} hasListedAttachments={false} remoteImages={false} onMenu={() => {}} />);
  expect(container.querySelector("iframe")).toBeNull();
  expect(container.querySelector("pre.read-text[aria-busy=true]")?.textContent).toBe("The plain text");
  await until(() => container.querySelector("iframe") !== null, "the prepared body", 20_000);
  const body = new DOMParser().parseFromString(container.querySelector("iframe")?.getAttribute("srcdoc") ?? "", "text/html").body;
  expect([body.querySelectorAll("p").length, body.querySelector("[onclick]")]).toEqual([400, null]);
}, 30_000);
