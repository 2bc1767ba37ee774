import { afterAll, afterEach, expect } from "vitest";
import { takeHostCriticals } from "./hostCriticals.js";

// Each desktop test, and a file's closing steps, end with no critical on the host's standard error.
const noCriticals = (when: string) => expect(takeHostCriticals(), `criticals on the host's standard error ${when}`).toEqual([]);

afterEach(() => noCriticals("during the test"));
afterAll(() => noCriticals("while the file's hosts closed"));
