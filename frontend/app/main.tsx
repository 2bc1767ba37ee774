import { startApplication } from "./startApplication.js";

// The localisation runtime provides the language step; until it is wired in, the page starts in English.
void startApplication(async () => {});
