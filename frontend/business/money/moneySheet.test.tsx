import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, test } from "vitest";
import { buildPayment } from "../../core/contract/fixtures/index.js";
import { screenRig } from "../../core/stores/testing/screenRig.js";
import { until } from "../../core/stores/testing/standinStores.js";
import { applySheet, businessFeatures } from "../../styles/testing/appliedSheet.js";
import { MarkPaidDialog, NewPaymentDialog, SendToDepartmentDialog, SendToFinanceDrawer } from "../payments/index.js";
import { WriteButton } from "../../shell/WriteButton.js";
import { MoneyPage } from "./MoneyPage.js";

// What the window's sheet makes of the money screens: the cascade read off the elements drawn.
const rig = screenRig();
let removeSheet = () => {};
beforeEach(() => {
  removeSheet = applySheet(businessFeatures);
});
afterEach(() => {
  cleanup();
  removeSheet();
});

const style = (element: Element | null) => {
  if (!element) throw new Error("not drawn");
  return getComputedStyle(element);
};
const scrolls = (element: Element | null) => ["auto", "scroll"].includes(style(element).overflowX);

test("the money tabs sit on one row that scrolls sideways, beside the new-payment button and never under it", async () => {
  render(<MoneyPage />);
  await until(() => document.querySelectorAll(".money-tab").length > 5, "the tabs");
  const strip = document.querySelector(".money-tab-strip");
  expect([style(strip).flexWrap, style(document.querySelector(".money-tabs")).flexWrap]).not.toContain("wrap");
  expect(scrolls(strip)).toBe(true);
  // The strip gives way to the button: it may shrink to nothing, the button never.
  expect(style(strip?.closest(".side-scroll") ?? null).minWidth).toMatch(/^0/);
  expect(style(document.querySelector(".money-new")).flexShrink).toBe("0");
});

describe("the new payment dialog", () => {
  test("the currency box is the input, at its own width beside its label", () => {
    render(<NewPaymentDialog onClose={() => {}} />);
    const box = document.querySelector(".currency-input");
    expect(box?.tagName).toBe("INPUT");
    expect(style(box).width).toBe("54px");
    expect(style(box?.closest("label") ?? null).display).toBe("inline-flex");
  });

  test("the amount, due date, document number and tax share a row, each label over its input", () => {
    render(<NewPaymentDialog onClose={() => {}} />);
    const row = screen.getByLabelText("Amount").closest(".pay-row");
    expect([style(row).display, style(row).flexWrap]).toEqual(["flex", "wrap"]);
    const label = style(screen.getByLabelText("Due").closest("label"));
    expect([label.display, label.flexDirection]).toEqual(["flex", "column"]);
  });

  test("the grid's amounts are right-aligned and the footer's buttons sit in their own row", () => {
    render(<NewPaymentDialog onClose={() => {}} />);
    fireEvent.click(screen.getByRole("button", { name: "Several" }));
    const amount = screen.getAllByLabelText("Amount")[0] ?? null;
    expect(amount?.closest("td")?.className).toBe("align-right");
    expect(style(amount).textAlign).toBe("right");
    expect(style(screen.getByRole("columnheader", { name: "Amount" })).textAlign).toBe("right");
    const actions = screen.getByRole("button", { name: "Cancel" }).parentElement;
    expect(actions?.className).toBe("modal-foot-actions");
    expect(style(actions).display).toBe("flex");
  });
});

test.each([
  ["Mark paid", () => <MarkPaidDialog payment={buildPayment()} onClose={() => {}} onDone={() => {}} />],
  ["Send payment", () => <SendToDepartmentDialog payments={[buildPayment()]} onClose={() => {}} onSent={() => {}} />],
])("the %s dialog's title is set in from the dialog's edges", (label, dialog) => {
  render(dialog());
  const head = style(screen.getByRole("dialog", { name: label }).querySelector(":scope > .panel-head"));
  expect([head.paddingTop, head.paddingLeft, head.marginBottom]).toEqual(["15px", "18px", "0px"]);
});

test("the finance drawer's confirm button keeps one size whether it saves or not, so a second click lands on it", async () => {
  const attachment = rig.harness.standin.state.world.attachments.find((a) => /^invoice-/.test(a.filename));
  if (!attachment) throw new Error("no invoice attachment seeded");
  render(<SendToFinanceDrawer attachmentId={attachment.id} onClose={() => {}} />);
  const confirm = await screen.findByRole("button", { name: "Confirm and choose where it goes" });
  expect(style(confirm).display).toBe("inline-grid");
  const [label, busy] = [...confirm.querySelectorAll(".write-button-text")];
  expect(style(label ?? null).visibility).not.toBe("hidden");
  expect(style(busy ?? null).visibility).toBe("hidden");
});

test("a write's button that wears the link style keeps its stacked labels", () => {
  render(
    <WriteButton busy={false} className="link-button">
      Cancel the order
    </WriteButton>,
  );
  expect(style(screen.getByRole("button", { name: "Cancel the order" })).display).toBe("inline-grid");
});
