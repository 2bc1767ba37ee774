import { afterEach, expect, test } from "vitest";
import { droppedFileName, fileDropEvent, onFilesDropped, type FileDrop } from "./fileDrop.js";
import { createFakeHost } from "./testing/fakeHostBridge.js";

const host = createFakeHost();
afterEach(() => host.uninstall());

test("a drop reaches the handler with its paths and point; a payload of another form does not", async () => {
  host.install();
  const heard: FileDrop[] = [];
  await onFilesDropped((drop) => heard.push(drop));
  for (const payload of [
    { paths: ["/home/ann/a.pdf", "/home/ann/b"], position: { x: 10.5, y: 20 } },
    { paths: "/home/ann/a.pdf", position: { x: 1, y: 2 } },
    { paths: [7], position: { x: 1, y: 2 } },
    { paths: ["/a"], position: { x: "1", y: 2 } },
    { paths: ["/a"] },
    null,
  ])
    host.deliver(fileDropEvent, payload);
  expect(heard).toEqual([{ paths: ["/home/ann/a.pdf", "/home/ann/b"], x: 10.5, y: 20 }]);
});

test.each([
  ["/home/ann/Offers/Offer 7.pdf", "Offer 7.pdf"],
  ["C:\\Users\\Ann\\Offer.pdf", "Offer.pdf"],
  ["/home/ann/Offers/", "Offers"],
])("the file name of %s is %s", (path, name) => {
  expect(droppedFileName(path)).toBe(name);
});
