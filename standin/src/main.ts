import { resolve } from "node:path";

import { readCommandLine } from "./commandLine.js";
import { startStandin } from "./standin.js";

// Starts the stand-in backend: `tsx src/main.ts [--port N] [--dist DIR] [--control] [--large]`.
// Prints the origin, the certificate authority to trust and the demo sign-in, then runs until stopped.

const commandLine = readCommandLine(process.argv.slice(2), process.env.ZARIM_STANDIN_PORT);
if ("help" in commandLine) {
  process.stdout.write(commandLine.help);
  process.exit(0);
}
if ("mistake" in commandLine) {
  process.stderr.write(`stand-in: ${commandLine.mistake}`);
  process.exit(2);
}
const values = commandLine.run;

const standin = await startStandin({
  port: Number(values.port),
  ...(values.dist ? { dist: resolve(values.dist) } : {}),
  control: values.control,
  large: values.large,
  ...(process.env.ZARIM_DEMO_PASSWORD ? { password: process.env.ZARIM_DEMO_PASSWORD } : {}),
  ...(process.env.ZARIM_SIGN_IN_DOMAIN ? { signInEmailDomain: process.env.ZARIM_SIGN_IN_DOMAIN } : {}),
  ...(process.env.ZARIM_CLIENT_PORTAL_DOMAIN ? { clientPortalDomain: process.env.ZARIM_CLIENT_PORTAL_DOMAIN } : {}),
});

console.log(`stand-in: origin ${standin.origin}`);
console.log(`stand-in: certificate authority ${standin.caPath}`);
if (standin.controlOrigin) console.log(`stand-in: control ${standin.controlOrigin}`);
console.log(`stand-in: demo sign-in ${standin.signIn.username} / ${standin.signIn.password}`);

const stop = () => {
  void standin.close().then(() => process.exit(0));
};
process.on("SIGINT", stop);
process.on("SIGTERM", stop);
