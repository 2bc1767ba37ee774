import { seededRandom } from "./random.js";
import type { World } from "./records.js";

// The demo company keeps some heavy files outside the documents library: attachments kept where
// they are used, which count against the storage limit all the same. Their contents are never
// served, so only their sizes are kept. It draws from its own generator so the rest of the seed
// keeps its values.

const MB = 1024 * 1024;

const keptFiles: [filename: string, mimeType: string, sizeBytes: number, daysAgo: number][] = [
  ["Warehouse camera export — damaged pallet.mp4", "video/mp4", 1_480 * MB, 12],
  ["Quay survey photos.zip", "application/zip", 412 * MB, 26],
  ["Customs archive 2024.pdf", "application/pdf", 86 * MB, 41],
  ["Fleet telematics, March.csv", "text/csv", 23 * MB, 8],
];

export function seedStorage(world: World, now: number, organizationId: string): void {
  const rng = seededRandom(4410);
  for (const [filename, mimeType, sizeBytes, daysAgo] of keptFiles)
    world.files.push({
      id: rng.uuid(), organizationId, filename, mimeType, sizeBytes, referenceId: null, purpose: "ASSET", state: "READY", bytes: null,
      createdAt: new Date(now - daysAgo * 86_400_000).toISOString(),
    });
}
