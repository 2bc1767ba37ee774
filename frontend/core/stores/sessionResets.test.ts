// @vitest-environment node
import { afterAll, beforeAll, expect, test } from "vitest";
import { create } from "zustand";
import { z } from "zod";
import { initialSessionState, type SessionState } from "../session/index.js";
import { mailStoreCreator, type MailShell, type MailStore } from "./mailStore.js";
import { listKey } from "./mailLists.js";
import { initialMailState } from "./mailStore.js";
import { resetStoresOnSessionChange } from "./sessionResets.js";
import { demoIds, settle, startStoreRig, type StoreRig } from "./testing/standinStores.js";
import { initialWorkState, workStoreCreator, type WorkStore } from "./workStore.js";

let rig: StoreRig;
const { organization: freight, otherOrganization: family } = demoIds;
const shell: MailShell = { isPanelWindow: () => false, postPanelMessage: () => {}, focusMainWindow: async () => {}, showNewMailNotice: async () => {} };

beforeAll(async () => {
  rig = await startStoreRig("lhf-tomas", freight);
});
afterAll(() => rig.close());

function setup() {
  const session = create<SessionState>()(() => ({ ...initialSessionState, status: "ready", activeOrganizationId: freight }));
  const mail = create<MailStore>()(mailStoreCreator(rig.context, shell));
  const work = create<WorkStore>()(workStoreCreator(rig.context, () => {}));
  resetStoresOnSessionChange(session, [mail, work]);
  /** What the session store does when the member picks another workspace. */
  const switchTo = (organization: string | null, status: SessionState["status"] = "ready") => {
    rig.core.setApiOrganization(organization);
    session.setState({ activeOrganizationId: organization, status });
  };
  return { mail, work, switchTo };
}

test("an organisation switch during loads leaves nothing of the old organisation in memory or in the offline copy", async () => {
  rig.renew();
  const { mail, work, switchTo } = setup();
  for (const op of ["mailBootstrap", "myWork"]) rig.harness.standin.controls.addFault({ op, kind: "delay", ms: 300, times: 1 });
  const mailLoad = mail.getState().loadMailboxes();
  const workLoad = work.getState().loadMyWork();
  await settle(50);
  switchTo(family);
  await Promise.all([mailLoad, workLoad]);
  await settle();

  expect(mail.getState()).toEqual(expect.objectContaining({ ...initialMailState, railOpen: true }));
  expect(work.getState()).toEqual(expect.objectContaining(initialWorkState));
  const unified = listKey(initialMailState);
  for (const organization of [freight, family]) {
    for (const key of ["mailboxes", unified, "work:mywork"]) expect(await rig.context.offline.get(organization, key, z.unknown())).toBeNull();
  }

  await mail.getState().loadMailboxes();
  expect(mail.getState().mailboxes.map((m) => m.id)).toEqual([demoIds.mailboxes.family]);
  expect(mail.getState().messages.every((m) => m.mailboxId === demoIds.mailboxes.family)).toBe(true);
});

test("signing out empties the stores, other session changes do not", async () => {
  rig.renew();
  rig.core.setApiOrganization(freight);
  const { mail, switchTo } = setup();
  await mail.getState().loadMailboxes();
  mail.getState().openCompose();
  mail.setState({ view: "mail" });
  expect(mail.getState().mailboxes.length).toBeGreaterThan(0);
  switchTo(freight, "locked");
  expect(mail.getState().view).toBe("mail");
  switchTo(freight, "signed_out");
  expect(mail.getState()).toMatchObject({ view: "home", mailboxes: [], composeOpen: false });
});
