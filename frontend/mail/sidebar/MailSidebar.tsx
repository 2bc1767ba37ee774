import { useState } from "react";
import { useMailStore } from "../../core/stores/index.js";
import { Icon } from "../../styles/icons/Icon.js";
import { FolderTree } from "../folders/FolderTree.js";
import { Favourites } from "./Favourites.js";
import { FootNav } from "./FootNav.js";
import { GetStartedCard } from "./GetStartedCard.js";
import { MailboxSection } from "./MailboxSection.js";
import { FolderNameDialog, type FolderNameQuestion } from "./FolderNameDialog.js";
import { runFolderCommand, topLevelFolder, windowFolderKit } from "./runFolderCommand.js";
import { SpecialStrip } from "./SpecialStrip.js";
import { SyncFooter } from "./SyncFooter.js";

interface Asking extends FolderNameQuestion {
  answer(name: string | null): void;
}

/** The active mailbox's folder tree: the inbox and the user's own folders, and the name a command asks for. */
function ActiveFolders() {
  const activeMailboxId = useMailStore((s) => s.activeMailboxId);
  const folders = useMailStore((s) => s.folders);
  const activeFolderId = useMailStore((s) => s.activeFolderId);
  const [asking, setAsking] = useState<Asking | null>(null);
  if (!activeMailboxId || folders.length === 0) return null;
  const kit = windowFolderKit((question) => new Promise((answer) => setAsking({ ...question, answer })));
  return (
    <>
      <FolderTree
        folders={folders.filter((folder) => folder.specialUse === "CUSTOM" || folder.specialUse === "INBOX")}
        activeFolderId={activeFolderId}
        onSelect={(folderId) => void useMailStore.getState().selectFolder(folderId)}
        onCommand={(command, folder) => void runFolderCommand(command, folder, kit)}
        onNewFolder={() => void runFolderCommand("new", topLevelFolder(activeMailboxId), kit)}
      />
      {asking && (
        <FolderNameDialog
          {...asking}
          onAnswer={(name) => {
            setAsking(null);
            asking.answer(name);
          }}
        />
      )}
    </>
  );
}

/** The left column of the mail workspace. */
export function MailSidebar() {
  return (
    <aside className="sidebar">
      <button type="button" className="btn-primary btn-new" onClick={() => useMailStore.getState().openCompose()}>
        <Icon name="pen" size={15} />
        New message
      </button>
      <div className="sidebar-scroll">
        <Favourites />
        <MailboxSection />
        <ActiveFolders />
        <GetStartedCard />
      </div>
      <div className="sidebar-foot">
        <SpecialStrip />
        <SyncFooter />
        <FootNav />
      </div>
    </aside>
  );
}
