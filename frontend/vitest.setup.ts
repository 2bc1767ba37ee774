import { configure } from "@testing-library/react";
import { vi } from "vitest";

// Every test file sees the window's `apiClient` through a router: unrouted it is the real client,
// and `routeWindowApi` (or `installWindowStores`) sends its calls to a test's own client.
vi.mock("./core/api/index.js", async (original) => (await import("./core/stores/testing/windowApi.js")).windowApiModule(original));

// Screens wait for what a stand-in in this process answers; on a busy machine that can take seconds.
configure({ asyncUtilTimeout: 15_000 });
