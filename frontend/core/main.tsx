import { StrictMode } from "react";
import { createRoot } from "react-dom/client";

function Root() {
  return <main className="boot">Zarim</main>;
}

const container = document.getElementById("root");
if (container) {
  createRoot(container).render(
    <StrictMode>
      <Root />
    </StrictMode>,
  );
}
