import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { randomUUID } from "node:crypto";
import { afterEach, describe, expect, test } from "vitest";
import { answered, screenRig } from "../../core/stores/testing/screenRig.js";
import { demoIds, until } from "../../core/stores/testing/standinStores.js";
import { PeopleDirectoryPage } from "./PeopleDirectoryPage.js";
import { DepartmentCard, RoutingDepartmentsPage } from "./RoutingDepartmentsPage.js";

const rig = screenRig();
afterEach(cleanup);

const world = () => rig.harness.standin.state.world;
const books = () => rig.harness.standin.state.books(demoIds.organization);
const person = (name: string) => screen.getByText(name, { selector: ".set-person-name strong" }).closest(".set-person") as HTMLElement;
const names = () => [...document.querySelectorAll(".set-person-name strong")].map((n) => n.textContent);
const chip = (label: string) => within(document.querySelector(".set-filter-row") as HTMLElement).getByRole("button", { name: label });

async function shown() {
  render(<PeopleDirectoryPage />);
  await until(() => document.querySelector(".set-people") !== null, "the directory");
  await answered(rig, "the directory");
}

describe("the directory", () => {
  test("each person shows role, title, user name, mailboxes and flags; a member without a display name goes by the user name", async () => {
    const elena = world().users.find((u) => u.id === demoIds.users.elena);
    if (elena) elena.displayName = "";
    const jonas = world().memberships.find((m) => m.userId === demoIds.users.jonas && m.organizationId === demoIds.organization);
    if (jonas) jonas.modules = ["finance", "ledger"];
    await shown();
    const mira = person("Mira Lindqvist");
    expect(within(mira).getByText("Owner").className).toBe("set-badge tone-accent");
    expect(within(person("Jonas Berg")).getByText("Member").className).toBe("set-badge tone-neutral");
    expect(mira.querySelector(".set-person-meta")?.textContent).toMatch(/^lhf-mira · \d+ mailboxes$/);
    expect(person("Jonas Berg").querySelector(".set-person-meta")?.textContent).toMatch(/ · Finance · ledger$/);
    expect(names()).toContain("lhf-elena");
    expect(document.querySelector(".set-tiles")?.textContent).toContain("in the workspace");
  });

  test("filter chips and the search narrow the list; a search nobody matches says so", async () => {
    await shown();
    fireEvent.click(chip("Admins"));
    expect(names()).toEqual(["Tomas Hale"]);
    fireEvent.click(chip("Finance"));
    expect(names()).toEqual(["Mira Lindqvist", "Jonas Berg"]);
    fireEvent.change(screen.getByRole("searchbox", { name: "Find a person" }), { target: { value: "JONAS" } });
    expect(names()).toEqual(["Jonas Berg"]);
    fireEvent.change(screen.getByRole("searchbox", { name: "Find a person" }), { target: { value: "nobody" } });
    expect(screen.getByText("Nobody matches that.")).toBeTruthy();
  });

  test("opening someone puts the focus on their heading; coming back keeps the filter and the search", async () => {
    await shown();
    fireEvent.click(chip("Members"));
    fireEvent.change(screen.getByRole("searchbox", { name: "Find a person" }), { target: { value: "priya" } });
    const row = person("Priya Nair");
    row.focus();
    fireEvent.click(row);
    // The row that had the focus is gone: it lands on the page's heading.
    expect(document.activeElement).toBe(screen.getByRole("heading", { name: "Priya Nair" }));
    fireEvent.click(screen.getByRole("button", { name: "People & access" }));
    expect(chip("Members").getAttribute("aria-pressed")).toBe("true");
    expect(names()).toEqual(["Priya Nair"]);
  });

  test("lists that fail to load are said, never drawn as nobody; Try again reads them and draws the people", async () => {
    for (const op of ["members", "departments", "organizationAllowance", "mailboxes", "permissions"]) {
      rig.harness.standin.controls.addFault({ op, kind: "status", status: 503, envelope: null, times: 1 });
    }
    render(<PeopleDirectoryPage />);
    await until(() => screen.queryByRole("alert") !== null, "the failure");
    expect(screen.getByRole("alert").textContent).toBe("Some of the people and access lists could not be loaded Try again");
    expect(screen.queryByText("Nobody matches that.")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Try again" }));
    await until(() => document.querySelectorAll(".set-people > *").length > 0 && rig.unanswered() === 0, "the people");
    expect(screen.queryByRole("alert")).toBeNull();
  });
});

describe("the routing departments", () => {
  test("live departments are cards in the server's order; opening one shows its page", async () => {
    const finance = books().departments[1];
    if (finance) finance.archived = true;
    render(<RoutingDepartmentsPage />);
    await until(() => document.querySelector(".set-team") !== null, "the cards");
    const cards = [...document.querySelectorAll(".set-team")];
    expect(cards.map((card) => card.querySelector("h3")?.textContent)).toEqual(["Operations", "Sales"]);
    // A manager makes a department from the panel that lists them.
    expect(within(document.querySelector(".set-panel header") as HTMLElement).getByRole("button", { name: "New department" })).toBeTruthy();
    fireEvent.click(within(cards[0] as HTMLElement).getByRole("button", { name: /^Open department/ }));
    expect(screen.getByRole("heading", { name: "Operations" })).toBeTruthy();
  });

  test("a card shows six faces and counts the rest", () => {
    const members = Array.from({ length: 8 }, (_, i) => ({ membershipId: randomUUID(), displayName: i === 0 ? null : `P${i}`, username: null }));
    render(<DepartmentCard department={{ id: randomUUID(), name: "Desk", description: "", archived: false, memberCount: 8, members, openPayments: 2 }} onOpen={() => {}} />);
    const card = document.querySelector(".set-team") as HTMLElement;
    expect(card.querySelectorAll(".set-team-faces > :not(.set-team-more)")).toHaveLength(6);
    expect(card.querySelector(".set-team-more")?.textContent).toBe("+2");
    expect(within(card).getByText("8 people").className).toBe("set-badge tone-accent");
    expect(card.querySelector(".set-flag")?.textContent).toBe("2 open payments");
  });

  test("with no live department it says how people are grouped meanwhile", async () => {
    for (const d of books().departments) d.archived = true;
    render(<RoutingDepartmentsPage />);
    await until(() => screen.queryByText(/^No department yet\./) !== null, "the empty state");
  });
});
