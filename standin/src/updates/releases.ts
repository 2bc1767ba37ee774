import { apiPrefix, envelope } from "../api/define.js";
import { Refusal, type Request, type Route } from "../http/route.js";
import { compareVersions } from "./versions.js";
import { signatureFile, type SigningKey } from "./minisign.js";

// The update endpoint: the one published release, signed with the test key, offered to any
// client whose version is older; the download lies on the origin the client asked, by address or
// by the loopback's name (Wine's secure channel checks only the names a certificate holds).

export interface Release {
  version: string;
  notes: string;
  pubDate: string;
  fileName: string;
  bytes: Buffer;
  /** Base64 of the minisign signature file. */
  signature: string;
}

export interface PublishRequest {
  version: string;
  notes?: string;
  /** The installer's bytes; a small stand-in installer when absent. */
  bytes?: Buffer;
}

export class Releases {
  current: Release;

  constructor(
    private readonly key: SigningKey,
    private readonly clock: () => number,
    private readonly initialVersion: string,
  ) {
    this.current = this.make({ version: initialVersion });
  }

  publish(request: PublishRequest): Release {
    this.current = this.make(request);
    return this.current;
  }

  reset(): void {
    this.current = this.make({ version: this.initialVersion });
  }

  private make({ version, notes, bytes }: PublishRequest): Release {
    const fileName = `zarim-${version}-setup.exe`;
    // A file that begins like a Windows executable, as the installer kind check expects.
    const payload = bytes ?? Buffer.from(`MZ Zarim ${version} stand-in installer\n`);
    const now = this.clock();
    return {
      version,
      notes: notes ?? `Zarim ${version}`,
      pubDate: new Date(now).toISOString().replace(/\.\d{3}Z$/, "Z"),
      fileName,
      bytes: payload,
      signature: Buffer.from(signatureFile(this.key, payload, fileName, now)).toString("base64"),
    };
  }
}

function originAsked(request: Request, origin: string): string {
  const byName = origin.replace("//127.0.0.1:", "//localhost:");
  return request.headers.host === new URL(byName).host ? byName : origin;
}

export function updateRoutes(releases: Releases, origin: string): Route[] {
  return [
    {
      method: "GET",
      pattern: `${apiPrefix}/v1/updates/{target}/{currentVersion}`,
      op: "updateCheck",
      refuse: envelope,
      handle: (request) => {
        const release = releases.current;
        if (compareVersions(release.version, request.params.currentVersion ?? "") <= 0) return { status: 204 };
        return {
          status: 200,
          json: { version: release.version, notes: release.notes, pub_date: release.pubDate, url: `${originAsked(request, origin)}/updates/files/${release.fileName}`, signature: release.signature },
        };
      },
    },
    {
      method: "GET",
      pattern: "/updates/files/{fileName}",
      op: "updateDownload",
      refuse: envelope,
      handle: (request) => {
        const release = releases.current;
        if (request.params.fileName !== release.fileName) throw new Refusal(404, "NOT_FOUND", "No such release file");
        return { status: 200, bytes: release.bytes, contentType: "application/octet-stream" };
      },
    },
  ];
}
