// Under Node the renderer runs its worker code in the test's own thread.
export async function useRendererInThisThread(): Promise<void> {
  const holder = globalThis as { pdfjsWorker?: unknown };
  holder.pdfjsWorker ??= await import("pdfjs-dist/legacy/build/pdf.worker.mjs");
}
