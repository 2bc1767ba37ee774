import { createHash } from "node:crypto";
import { expect, test } from "vitest";
import { demoIds } from "../../standin/src/state/seed.js";
import { useFrontendStack } from "../support/frontendDev.js";

// The supervisor in a page that believes it runs in the desktop shell: a recording bridge
// stands in for the host, while the connector session comes from the stand-in itself.

const stack = useFrontendStack();

// Answers the secure store from memory and the connector commands from a flag; records every call.
const recordingBridge = `(() => {
  const secrets = new Map();
  let running = false;
  window.hostCalls = [];
  const commands = {
    secure_get: ({ key }) => secrets.get(key) ?? null,
    secure_set: ({ key, value }) => (secrets.set(key, value), null),
    secure_delete: ({ key }) => (secrets.delete(key), null),
    start_connector: () => ((running = true), null),
    stop_connector: () => ((running = false), null),
    connector_running: () => running,
  };
  window.__ZARIM_IPC__ = {
    metadata: { windowLabel: "main" },
    transformCallback: () => 0,
    async invoke(cmd, args) {
      window.hostCalls.push({ cmd, args: args ?? {} });
      if (!(cmd in commands)) throw "Command " + cmd + " not found";
      return commands[cmd](args ?? {});
    },
  };
})()`;

interface HostCall {
  cmd: string;
  args: Record<string, string>;
}

test("the supervisor hands the host a worker key the stand-in issued for the organisation", async () => {
  const context = await stack.browser.newContext({ ignoreHTTPSErrors: true });
  await context.addInitScript(recordingBridge);
  const page = await context.newPage();
  await page.goto(stack.frontend.url);
  await page.getByRole("heading", { name: "Welcome back" }).waitFor();
  const { username, password } = stack.standin.signIn;
  await page.evaluate(`(async () => {
    const backend = await import("/core/backend/index.ts");
    const api = await import("/core/api/index.ts");
    const connector = await import("/core/connector/index.ts");
    const client = await backend.getAuthClient();
    const { error } = await client.auth.signInWithPassword({ email: backend.authEmailFor(${JSON.stringify(username)}), password: ${JSON.stringify(password)} });
    if (error) throw error;
    api.setApiOrganization(${JSON.stringify(demoIds.organization)});
    window.supervisor = new connector.ConnectorSupervisor();
  })()`);

  const connectorCalls = () => page.evaluate<HostCall[]>(`window.hostCalls.filter((call) => call.cmd.includes("connector"))`);
  await expect.poll(connectorCalls).toHaveLength(1);
  const [start] = await connectorCalls();
  expect(start?.cmd).toBe("start_connector");
  expect(start?.args).toMatchObject({ apiUrl: `${stack.standin.origin}/functions/v1/api`, device: "Linux desktop" });
  const digest = createHash("sha256").update(start?.args.key ?? "").digest("hex");
  expect(stack.standin.state.world.connectorKeys.find((entry) => entry.key === digest)).toMatchObject({
    organizationId: demoIds.organization,
    device: "Linux desktop",
  });

  await page.evaluate(`window.supervisor.stop()`);
  await expect.poll(async () => (await connectorCalls()).map((call) => call.cmd)).toEqual(["start_connector", "stop_connector"]);
  await context.close();
});
