import { until, type DriverSession } from "./webdriver.js";

// The documents library and its PDF tools in the host's web view, driven through the page.

export const present = (driver: DriverSession, script: string) => driver.execute<boolean>(`return ${script};`);

/** Clicks the first enabled element of the selector whose text holds `text`, once there is one. */
export async function clickText(driver: DriverSession, selector: string, text: string): Promise<void> {
  const clicked = await driver.executeAsync<boolean>(
    `const [selector, text, done] = arguments;
     const started = Date.now();
     const look = () => {
       const hit = [...document.querySelectorAll(selector)].find((el) => el.textContent.includes(text) && !el.disabled);
       if (hit) { hit.click(); done(true); } else if (Date.now() - started > 15000) done(false); else setTimeout(look, 100);
     };
     look();`,
    [selector, text],
  );
  if (!clicked) throw new Error(`no enabled ${selector} reading ${text}`);
}

/** Goes to the documents library from Home and waits for its list. */
export async function openLibrary(driver: DriverSession): Promise<void> {
  await driver.execute("document.querySelector('.foot-nav button[aria-label^=\"Home\"]').click(); return true;");
  await until(() => present(driver, "!!document.querySelector('.home-link')"), "the home links");
  await clickText(driver, ".home-link", "Documents");
  await until(() => present(driver, "document.querySelectorAll('.documents .doc-table tbody tr').length > 0"), "the documents");
}

/** A script's expression for the table row of the document named `name`. */
export const rowOf = (name: string) => `[...document.querySelectorAll('.doc-table tbody tr')].find((r) => r.textContent.includes(${JSON.stringify(name)}))`;

/** Drops a PDF from the desktop onto the list, as the page receives it, and waits for its row. */
export async function dropPdf(driver: DriverSession, name: string, bytes: Uint8Array): Promise<void> {
  await driver.execute(
    `const bytes = Uint8Array.from(atob(arguments[0]), (c) => c.charCodeAt(0));
     const transfer = new DataTransfer();
     transfer.items.add(new File([bytes], arguments[1], { type: "application/pdf" }));
     const main = document.querySelector('.documents-main');
     main.dispatchEvent(new DragEvent("dragover", { dataTransfer: transfer, bubbles: true, cancelable: true }));
     main.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
     return true;`,
    [Buffer.from(bytes).toString("base64"), name],
  );
  await until(() => present(driver, `!!${rowOf(name)}`), `${name} listed`);
}

/** Selects a listed document and waits for its detail pane. */
export async function selectDocument(driver: DriverSession, name: string): Promise<void> {
  await driver.execute(`${rowOf(name)}.click(); return true;`);
  await until(() => present(driver, `document.querySelector('.doc-detail h2')?.textContent === ${JSON.stringify(name)}`), `${name}'s detail pane`);
}

/**
 * Waits until a canvas of `selector` is drawn: ink on it, and the same pixels twice a little apart
 * (the renderer draws a page in steps).
 */
export async function canvasDrawn(driver: DriverSession, selector: string): Promise<void> {
  let last = "";
  await until(async () => {
    const sample = await driver.execute<string>(
      `const canvas = document.querySelector(arguments[0]);
       if (!canvas || canvas.width === 0) return "";
       const { data } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
       let ink = 0, sum = 0;
       for (let i = 0; i < data.length; i += 4) {
         sum = (sum * 31 + data[i] + data[i + 1] * 7 + data[i + 2] * 13) % 1000000007;
         if (data[i] + data[i + 1] + data[i + 2] < 3 * 128) ink += 1;
       }
       return ink > 0 ? String(sum) : "";`,
      [selector],
    );
    const settled = sample !== "" && sample === last;
    last = sample;
    if (!settled) await new Promise((r) => setTimeout(r, 250));
    return settled;
  }, `${selector} drawn`);
}

/** Waits until the open PDF tool has drawn its page. */
export const pageDrawn = (driver: DriverSession) => canvasDrawn(driver, ".pdf-editor .pdf-page canvas");

/**
 * Sets the control inside the first `rows` element whose text starts with `label`, once there is
 * one, as a user's typing or choice does (React reads the events).
 */
export async function setControl(driver: DriverSession, rows: string, label: string, value: string): Promise<void> {
  const set = await driver.executeAsync<boolean>(
    `const [rows, label, value, done] = arguments;
     const started = Date.now();
     const look = () => {
       const control = [...document.querySelectorAll(rows)].find((r) => r.textContent.trim().startsWith(label))?.querySelector("input, textarea, select");
       if (!control) return Date.now() - started > 15000 ? done(false) : setTimeout(look, 100);
       const kind = control instanceof HTMLSelectElement ? HTMLSelectElement : control instanceof HTMLTextAreaElement ? HTMLTextAreaElement : HTMLInputElement;
       Object.getOwnPropertyDescriptor(kind.prototype, "value").set.call(control, value);
       control.dispatchEvent(new Event(control instanceof HTMLSelectElement ? "change" : "input", { bubbles: true }));
       done(true);
     };
     look();`,
    [rows, label, value],
  );
  if (!set) throw new Error(`no control in ${rows} labelled ${label}`);
}
