import { buildReference } from "../../../../frontend/core/contract/fixtures/index";
import { ReaderPane } from "../../../../frontend/mail/reader/index";
import { ReferenceCard, ReferenceRow } from "../../../../frontend/work/references/ReferenceCard";
import { Section } from "../Section";

// The screens' own components, drawn from contract fixtures under every shipped sheet: a class a
// component no longer carries, or a later sheet that overrides a rule, shows in their checks.

const ignore = () => undefined;
const reference = buildReference({
  title: "Harbour lease renewal",
  state: "ACTIVE",
  waiting: false,
  openTodoCount: 3,
  waitingTodoCount: 1,
  messageCount: 12,
  fileCount: 2,
});

export function ShippedScreensFixture() {
  return (
    <>
      <Section title="References">
        <div id="s-cards" className="reference-grid" style={{ width: 560 }}>
          <ReferenceCard reference={reference} onOpen={ignore} onMenu={ignore} />
        </div>
        <div id="s-rows" className="reference-rows" style={{ width: 900 }}>
          <ReferenceRow reference={reference} onOpen={ignore} onMenu={ignore} />
        </div>
      </Section>
      <Section title="Mail reader">
        <div id="s-reader" className="shell-panes no-rail" style={{ height: 320 }}>
          <div className="pane pane-list" />
          <div className="resizer" />
          <ReaderPane />
        </div>
      </Section>
    </>
  );
}
