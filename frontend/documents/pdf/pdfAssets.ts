import workerUrl from "pdfjs-dist/build/pdf.worker.min.mjs?url";

/** Where the build puts the renderer's character maps, standard fonts and decoder (scripts/pdfRendererAssets.ts). */
const PDF_ASSET_FOLDER = "pdfjs";

/** The renderer's files, as absolute addresses on the application's own origin. */
export function pdfAssetUrls() {
  const folder = new URL(`${import.meta.env.BASE_URL}${PDF_ASSET_FOLDER}/`, document.baseURI).href;
  return {
    worker: new URL(workerUrl, document.baseURI).href,
    cMaps: `${folder}cmaps/`,
    standardFonts: `${folder}standard_fonts/`,
    decoders: `${folder}wasm/`,
  };
}
