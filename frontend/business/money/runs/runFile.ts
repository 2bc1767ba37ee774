import type { ApiClient } from "../../../core/api/index.js";
import type { PaymentBatch } from "../../../core/contract/index.js";
import { CSV_TYPE } from "../../../core/csv.js";
import { browserDownload, isDesktop, saveDialogFilters, saveToDownloads, showSaveDialog, writeFile } from "../../../core/desktop/index.js";
import { errorText } from "../../../core/errorText.js";
import { runFileName } from "./paymentRuns.js";

const notPaidYet = "It is not paid until somebody confirms it here.";

/**
 * Exports a run and saves its bank file; answers the banner's sentence, or null when the user
 * cancelled the save dialog. The server marks the run exported as it hands out the file, and
 * hands it out for that one export, so on the desktop the place is asked for first and the export
 * made only once there is one. A file that cannot be written there goes into Downloads rather
 * than being lost; a failure that leaves no file anywhere passes to the caller with its sentence.
 */
export async function exportRunFile(api: ApiClient, batch: Pick<PaymentBatch, "id" | "name">): Promise<string | null> {
  const name = `${runFileName(batch.name)}.csv`;
  if (!isDesktop()) {
    browserDownload(new Blob([await api.exportPaymentBatch(batch.id)], { type: CSV_TYPE }), name);
    return `${batch.name} exported. ${notPaidYet}`;
  }
  const path = await showSaveDialog(name, saveDialogFilters(name));
  if (path === null) return null;
  const bytes = new TextEncoder().encode(await api.exportPaymentBatch(batch.id));
  try {
    await writeFile(path, bytes);
    return `${batch.name} exported. ${notPaidYet}`;
  } catch (failure) {
    const reason = errorText(failure, "the file could not be written");
    const saved = await saveToDownloads(bytes, name, CSV_TYPE).catch(() => null);
    if (!saved) throw new Error(`${batch.name} is exported, but its bank file could not be written: ${reason}.`, { cause: failure });
    const where = saved.inDownloads ? `in Downloads as ${saved.name}` : `as ${saved.name}`;
    return `${batch.name} exported. Its file could not be written where you chose (${reason}), so it is ${where}. ${notPaidYet}`;
  }
}
