// @vitest-environment node
import { afterAll, beforeAll, expect, test } from "vitest";
import { create } from "zustand";
import { z } from "zod";
import { initialSessionState, type SessionState } from "../session/index.js";
import { mailStoreCreator } from "./mailStore.js";
import type { MailShell, MailStore } from "./mailTypes.js";
import { listKey } from "./mailLists.js";
import { initialMailState } from "./mailStore.js";
import { navigationStoreCreator, type NavigationStore } from "./navigationStore.js";
import { resetStoresOnSessionChange } from "./sessionResets.js";
import { demoIds, settle, startStoreRig, type StoreRig } from "./testing/standinStores.js";
import { initialWorkState, workStoreCreator, type WorkStore } from "./workStore.js";

let rig: StoreRig;
const { organization: freight, otherOrganization: family } = demoIds;
const shell: MailShell = { postPanelMessage: () => {}, showNewMailNotice: async () => {}, notify: () => {} };

beforeAll(async () => {
  rig = await startStoreRig("lhf-tomas", freight);
});
afterAll(() => rig.close());

function setup() {
  const session = create<SessionState>()(() => ({ ...initialSessionState, status: "ready", activeOrganizationId: freight }));
  const navigation = create<NavigationStore>()(navigationStoreCreator({ isPanelWindow: () => false, postPanelMessage: () => {}, focusMainWindow: async () => {} }));
  const mail = create<MailStore>()(mailStoreCreator(rig.context, shell, navigation));
  const work = create<WorkStore>()(workStoreCreator(rig.context, () => {}));
  resetStoresOnSessionChange(session, [navigation, mail, work]);
  /** What the session store does when the member picks another workspace. */
  const switchTo = (organization: string | null, status: SessionState["status"] = "ready") => {
    rig.core.setApiOrganization(organization);
    session.setState({ activeOrganizationId: organization, status });
  };
  return { navigation, mail, work, switchTo };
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
  const { navigation, mail, switchTo } = setup();
  await mail.getState().loadMailboxes();
  mail.getState().openCompose();
  navigation.setState({ view: "mail" });
  expect(mail.getState().mailboxes.length).toBeGreaterThan(0);
  switchTo(freight, "locked");
  expect(navigation.getState().view).toBe("mail");
  switchTo(freight, "signed_out");
  expect(navigation.getState().view).toBe("home");
  expect(mail.getState()).toMatchObject({ mailboxes: [], composeOpen: false });
});
