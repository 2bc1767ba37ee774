import "../../styles/sheets/settings.js";
import { FailureLine } from "../../shell/FailureLine.js";
import { useRead } from "../../shell/useRead.js";
import { Icon } from "../../styles/icons/Icon.js";
import { formatBytes } from "../../styles/settings/formatBytes.js";
import {
  SettingsBadge,
  SettingsCardGrid,
  SettingsMeter,
  SettingsPageHead,
  SettingsPanel,
  SettingsRow,
  SettingsTargetCard,
  SettingsTile,
  SettingsTiles,
} from "../../styles/settings/SettingsKit.js";
import { RowLine } from "../account/RowLine.js";
import { extractionLabel, extractionStates, storageFigures } from "./storageFigures.js";

export type StorageSection = "storage" | "integrations" | "all";

const heads: Record<StorageSection, string> = {
  storage: "Storage",
  integrations: "Business integrations",
  all: "Files & integrations",
};

function Sources() {
  return (
    <SettingsPanel title="Sources" icon="link" blurb="Where Zarim reads files from, besides the mail it already syncs.">
      <SettingsRow tone="ok">
        <RowLine
          icon="mail"
          title="Mail attachments"
          line="Every attachment that arrives is indexed and searchable, and can be kept against a reference"
          end={<SettingsBadge tone="ok">Connected</SettingsBadge>}
        />
      </SettingsRow>
      <SettingsCardGrid min={280}>
        <SettingsTargetCard
          icon="cloudOff"
          title="Google Drive"
          body="One authorisation for the organisation, then folder scopes granted to the people and modules that need them — not every employee signing in to Drive separately."
          meanwhile="Files can be uploaded to Zarim directly in the meantime."
        />
        <SettingsTargetCard
          icon="cloudOff"
          title="OneDrive / SharePoint"
          body="The same organisation-level model for companies that live in Microsoft 365."
        />
      </SettingsCardGrid>
    </SettingsPanel>
  );
}

/** What the service keeps for the company and how much room is left; cut to one section by its host. */
export function StoragePage({ section = "all" }: { section?: StorageSection }) {
  const usage = useRead((api) => api.filesUsage(), []);
  const overview = useRead((api) => api.settingsOverview(), []);
  const extraction = useRead((api) => api.extractionSummary(), []);
  const reads = [usage, overview, extraction];
  const storage = overview.data?.storage;
  const figures = storageFigures(usage.data, storage);
  const states = extractionStates(extraction.data);
  const showStorage = section !== "integrations";

  return (
    <div className="set-page">
      <SettingsPageHead
        icon={section === "integrations" ? "link" : "folder"}
        title={heads[section]}
        sub={
          section === "integrations"
            ? "The systems this company has connected, besides the mail Zarim already syncs."
            : "What Zarim keeps for this company, and how much room is left."
        }
      />
      {showStorage && reads.some((read) => read.failed) && (
        <FailureLine
          text="Some of the storage figures could not be loaded."
          onRetry={() => reads.filter((read) => read.failed).forEach((read) => read.reload())}
        />
      )}
      {showStorage && (
        <>
          <SettingsTiles>
            <SettingsTile label="Documents stored" value={formatBytes(figures.used)} icon="file" tone={figures.tone} />
            <SettingsTile label="Files kept" value={(usage.data?.files ?? 0).toLocaleString()} hint="attachments and documents" icon="paperclip" />
            <SettingsTile label="Mail index" value={formatBytes(storage?.mail ?? 0)} hint="Zarim's own cost, not your quota" icon="mail" />
            <SettingsTile label="Message bodies cached" value={formatBytes(storage?.bodies ?? 0)} hint="fetched again on demand" icon="inbox" />
          </SettingsTiles>
          <SettingsPanel title="Storage" icon="folder">
            <SettingsMeter percent={figures.percent} right={`${figures.percent}%`} />
            <ul className="set-storage-breakdown">
              <li>
                <span>
                  <Icon name="file" size={14} /> Documents and attachments kept
                </span>
                <strong>{formatBytes(figures.used)}</strong>
              </li>
              <li className="muted">
                <span>
                  <Icon name="mail" size={14} /> Message index
                </span>
                <strong>{formatBytes(storage?.mail ?? 0)}</strong>
              </li>
              <li className="muted">
                <span>
                  <Icon name="inbox" size={14} /> Message bodies cached
                </span>
                <strong>{formatBytes(storage?.bodies ?? 0)}</strong>
              </li>
            </ul>
            {usage.data?.overQuota && (
              <div className="notice-bar">
                <Icon name="alert" size={14} />
                Storage is full. Mail is unaffected; new files are not being kept until space is freed.
              </div>
            )}
          </SettingsPanel>
          {states.length > 0 && (
            <SettingsPanel
              title="What Zarim has read"
              icon="eye"
              blurb="Documents whose contents were extracted, so they can be searched and quoted rather than only listed."
            >
              <div className="set-chip-row">
                {states.map(([state, count]) => (
                  <span key={state} className="set-chip is-static">
                    {extractionLabel(state)} · {count}
                  </span>
                ))}
              </div>
            </SettingsPanel>
          )}
        </>
      )}
      {section !== "storage" && <Sources />}
      {showStorage && (
        <SettingsTargetCard
          icon="lock"
          title="File scopes"
          body="Which folders a department or a person may reach, whether Ask Zarim may search them, and what semantic indexing would cost in allowance before it is switched on."
          meanwhile="Access to a file today follows the reference or mailbox it belongs to, which is enforced in SQL."
        />
      )}
    </div>
  );
}
