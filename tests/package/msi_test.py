"""The MSI of a Windows build: its tables as msidump shows them, then, in a
fresh Wine prefix on an Xvfb server of its own, a silent install, the
program started from its Start-menu shortcut, an exercise read through the
screen-reader client and solved with clicks, the program ended with Esc;
the install replaced by an MSI of the same version rebuilt from changed
sources, that by the
other architecture's MSI, that by a newer version's, each leaving one
entry, one shortcut and one folder; the older one refused over the newer,
and a silent removal that leaves nothing behind.

  msi_test.py --msi delenie.msi --version 1.0.0 --arch x64|x86
              --publisher NAME --homepage URL --upgrade-code GUID --make-msi make_msi.sh --wxs delenie.wxs
              --other-wxs delenie-x86.wxs --other-arch x86|x64
              --exe delenie.exe --shipped SHIPPED_DIR --strip STRIP
              --client a11y_client.exe --work DIR"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

from e2e.desktop_session import (BUTTONS, GREEN, Failure, WINDOW_LEFT, WINDOW_SIZE, WINDOW_TOP, Xvfb, check,
                                 expected_answer, run_test, wait_for)
from win32.wine_session import WINE_SETTINGS
from e2e.form import CHECK

PRODUCT_NAME = "Деление десятичных дробей"
WINDOW_TITLE = "Delenie"
# Seconds the installed program's first window may take.
WINDOW_WAIT = 180
UNINSTALL = r"Software\Microsoft\Windows\CurrentVersion\Uninstall"

# Upgrade table attributes.
ONLY_DETECT = 0x2
VERSION_MIN_INCLUSIVE = 0x100
VERSION_MAX_INCLUSIVE = 0x200


# The tables.
def read_tables(msi):
    """Every table of the MSI as msidump writes it: name -> list of rows,
    each a dict of column -> text."""
    tables = {}
    with tempfile.TemporaryDirectory() as folder:
        # The binary columns (the icon) go to the current folder.
        subprocess.run(["msidump", "--directory", folder, os.path.abspath(msi)], cwd=folder, check=True,
                       capture_output=True)
        for name in os.listdir(folder):
            if not name.endswith(".idt"):
                continue
            with open(os.path.join(folder, name), encoding="utf-8", newline="") as idt:
                lines = idt.read().split("\r\n")
            if name == "_ForceCodepage.idt":
                # Two empty lines, then the code page and the table's name.
                tables["_ForceCodepage"] = lines[2].split("\t")[0]
                continue
            columns = lines[0].split("\t")
            tables[name[:-4]] = [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]
    return tables


def only(rows, what):
    check(len(rows) == 1, f"{what}: {len(rows)} rows, not one: {rows}")
    return rows[0]


def check_tables(msi, version, arch, upgrade_code, publisher, homepage, file_version):
    t = read_tables(msi)
    properties = {row["Property"]: row["Value"] for row in t["Property"]}
    for name, value in {"ProductName": PRODUCT_NAME, "ProductVersion": version, "ALLUSERS": "1",
                        "UpgradeCode": "{" + upgrade_code + "}", "ARPNOMODIFY": "1", "Manufacturer": publisher,
                        "ARPURLINFOABOUT": homepage, "ARPHELPLINK": homepage}.items():
        check(properties.get(name) == value, f"property {name} is {properties.get(name)!r}, not {value!r}")
    check(t.get("_ForceCodepage") == "1251", f"the database's code page is {t.get('_ForceCodepage')!r}")
    summary = {row["PropertyId"]: row["Value"] for row in t["_SummaryInformation"]}
    platform = "x64" if arch == "x64" else "Intel"
    check(summary.get("7") == f"{platform};1049", f"template {summary.get('7')!r}, not {platform} in Russian")
    # Its texts are UTF-8 (msidump read them as such), and it says so.
    check(summary.get("1") == "65001", f"the summary's code page is {summary.get('1')!r}, its texts UTF-8")
    check(summary.get("3") == "Деление десятичных дробей на натуральное число", f"subject {summary.get('3')!r}")

    # The program and its shortcut in one 64-bit (or 32-bit) component.
    directories = {row["Directory"]: row for row in t["Directory"]}
    program_files = "ProgramFiles64Folder" if arch == "x64" else "ProgramFilesFolder"
    install_dir = directories.get("INSTALLDIR")
    check(install_dir is not None and install_dir["Directory_Parent"] == program_files
          and install_dir["DefaultDir"] == "Delenie", f"INSTALLDIR is {install_dir}")
    check(directories.get("ProgramMenuFolder", {}).get("Directory_Parent") == "TARGETDIR",
          "no Programs menu folder")
    files = {row["FileName"]: row for row in t["File"]}
    check(set(files) == {"delenie.exe", "README.txt", "LICENSE.txt"}, f"files {sorted(files)}")
    program = files.get("delenie.exe", {})
    check((program.get("Version"), program.get("Language")) == (file_version, "1049"),
          f"the program's version and language in the File table: {program}")
    component = only([row for row in t["Component"] if row["KeyPath"] == files["delenie.exe"]["File"]],
                     "the program's component")
    check(component["Directory_"] == "INSTALLDIR", f"the program's component is in {component['Directory_']}")
    check(bool(int(component["Attributes"]) & 0x100) == (arch == "x64"),
          f"component attributes {component['Attributes']} for {arch}")
    shortcut = only(t["Shortcut"], "Shortcut")
    check(shortcut["Directory_"] == "ProgramMenuFolder", f"shortcut in {shortcut['Directory_']}")
    check(shortcut["Name"].split("|")[-1] == PRODUCT_NAME, f"shortcut named {shortcut['Name']!r}")
    check(shortcut["Component_"] == component["Component"], "the shortcut is not the program's")
    check(shortcut["WkDir"] == "INSTALLDIR", f"shortcut starts in {shortcut['WkDir']!r}")
    check(shortcut["Icon_"] in {row["Name"] for row in t["Icon"]}, "the shortcut's icon is not in the MSI")

    # Older versions and this one of the same upgrade code are replaced,
    # newer ones refuse.
    upgrades = [row for row in t["Upgrade"] if row["UpgradeCode"] == "{" + upgrade_code + "}"]
    older = only([row for row in upgrades if row["VersionMax"] == version], "the upgrade of older versions")
    attributes = int(older["Attributes"])
    check(not attributes & ONLY_DETECT and attributes & VERSION_MAX_INCLUSIVE, f"older versions: attributes {attributes}")
    newer = only([row for row in upgrades if row["VersionMin"] == version], "the newer versions' row")
    check(int(newer["Attributes"]) & ONLY_DETECT, "a newer version would be removed")
    check(older["ActionProperty"] in properties.get("SecureCustomProperties", "").split(";"),
          "the upgrade's property is not secure")
    actions = {row["Action"] for row in t["InstallExecuteSequence"]}
    check({"FindRelatedProducts", "RemoveExistingProducts"} <= actions, "the upgrade's actions are not scheduled")
    conditions = [row["Condition"] for row in t["LaunchCondition"]]
    check(f"NOT {newer['ActionProperty']}" in conditions, f"installs over a newer version: {conditions}")
    return properties["ProductCode"]


# Wine.
class WineMachine:
    """A fresh Wine prefix, used on an Xvfb server."""

    def __init__(self, work):
        self.prefix = os.path.join(work, "prefix")
        shutil.rmtree(self.prefix, ignore_errors=True)
        os.makedirs(work, exist_ok=True)
        self.server = None
        quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
        headless = self.env()
        headless.pop("DISPLAY", None)
        subprocess.run(["wineboot", "--init"], env=headless, check=True, **quiet)
        subprocess.run(["wineserver", "--wait"], env=headless, check=True)
        self.server = Xvfb(size="1024x768x24")

    def env(self):
        env = self.server.env() if self.server else dict(os.environ)
        env.update(WINEPREFIX=self.prefix, **WINE_SETTINGS)
        return env

    def run(self, *command, timeout=120):
        done = subprocess.run(["wine", *command], env=self.env(), capture_output=True, timeout=timeout)
        return done.returncode, done.stdout.decode("utf-8", "replace")

    def unix_path(self, windows_path):
        check(windows_path[:3].upper() == "C:\\", f"{windows_path!r} is not on drive C:")
        return os.path.join(self.prefix, "drive_c", *windows_path[3:].split("\\"))

    def program_files(self, arch):
        return self.unix_path("C:\\Program Files" if arch == "x64" else "C:\\Program Files (x86)")

    def start_menus(self):
        """The Programs menus: all users' (where Windows puts the shortcut of
        a per-machine install) and the user's (where Wine's installer does)."""
        users = os.path.join(self.prefix, "drive_c", "users")
        return [self.unix_path(r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs")] + [
            os.path.join(users, user, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs")
            for user in sorted(os.listdir(users))]

    def shortcuts(self):
        return [os.path.join(menu, f"{PRODUCT_NAME}.lnk") for menu in self.start_menus()
                if os.path.exists(os.path.join(menu, f"{PRODUCT_NAME}.lnk"))]

    def uninstall_entries(self):
        """The uninstall entries of both registry views: product code -> values."""
        entries = {}
        exported = os.path.join(os.path.dirname(self.prefix), "uninstall.reg")
        for view in ("/reg:64", "/reg:32"):
            if os.path.exists(exported):
                os.unlink(exported)
            code, _ = self.run("reg", "export", "HKLM\\" + UNINSTALL, "Z:" + exported.replace("/", "\\"),
                               view, "/y")
            if code == 0:
                with open(exported, encoding="utf-16") as registry:
                    entries.update(parse_registry_export(registry.read(), "HKEY_LOCAL_MACHINE\\" + UNINSTALL))
        return entries

    def traces(self, product_codes):
        """Files and registry keys or values of the prefix that name the
        program or one of its product codes, in the plain or the packed form
        the installer keeps them in."""
        needles = {"delenie"}
        for code in product_codes:
            needles |= {code.strip("{}").lower(), packed_guid(code).lower()}
        found = []
        for folder, names, files in os.walk(os.path.join(self.prefix, "drive_c")):
            found += [os.path.join(folder, name) for name in names + files
                      if any(needle in name.lower() for needle in needles)]
        # The registry files, written out when the prefix's wineserver ends.
        subprocess.run(["wineserver", "--kill"], env=self.env(), check=False)
        subprocess.run(["wineserver", "--wait"], env=self.env(), check=True)
        for name in ("system.reg", "user.reg", "userdef.reg"):
            with open(os.path.join(self.prefix, name), encoding="utf-8", errors="replace") as registry:
                found += [f"{name}: {line}" for line in registry.read().splitlines()
                          if any(needle in line.lower() for needle in needles)]
        return found

    def close(self):
        if self.server:
            subprocess.run(["wineserver", "-k"], env=self.env(), check=False)
            self.server.close()

    def remove(self):
        shutil.rmtree(self.prefix, ignore_errors=True)


def packed_guid(code):
    """A GUID as the installer writes it into registry key names: the first
    three groups reversed, the rest with the digits of each byte swapped."""
    digits = code.strip("{}").replace("-", "")
    rest = "".join(digits[i + 1] + digits[i] for i in range(16, 32, 2))
    return digits[7::-1] + digits[11:7:-1] + digits[15:11:-1] + rest


def parse_registry_export(text, root):
    """The subkeys of root in a .reg file that reg export wrote: name ->
    {value name: text or number}."""
    keys, current = {}, None
    for line in text.replace("\\\n  ", "").splitlines():
        if line.startswith("["):
            path = line.strip()[1:-1]
            inside = path.lower() != root.lower()
            current = keys.setdefault(path.rsplit("\\", 1)[-1], {}) if inside else None
        elif current is not None and line.startswith('"'):
            name, _, value = line[1:].partition('"=')
            if value.startswith('"'):
                value = value[1:-1].replace('\\"', '"').replace("\\\\", "\\")
            elif value.startswith("dword:"):
                value = int(value[6:], 16)
            elif value.startswith("hex(2):"):  # REG_EXPAND_SZ: UTF-16 bytes
                value = bytes.fromhex(value[7:].replace(",", "")).decode("utf-16-le").rstrip("\0")
            current[name] = value
    return keys


def link_target(path):
    """The target and working folder of a shell link (.lnk) file: its link
    information's local base path and its working-folder string."""
    data = open(path, "rb").read()
    check(data[:4] == b"\x4c\0\0\0", f"{path} is not a shell link")
    flags = int.from_bytes(data[20:24], "little")
    offset = 76
    if flags & 0x1:  # a target ID list
        offset += 2 + int.from_bytes(data[offset:offset + 2], "little")
    check(flags & 0x2, f"{path} has no link information")
    info = data[offset:offset + int.from_bytes(data[offset:offset + 4], "little")]
    base = int.from_bytes(info[16:20], "little")
    target = info[base:info.index(b"\0", base)].decode("ascii")
    offset += len(info)
    strings = []
    unicode = flags & 0x80
    for bit in (0x4, 0x8, 0x10):  # name, relative path, working folder
        if flags & bit:
            count = int.from_bytes(data[offset:offset + 2], "little")
            size = count * 2 if unicode else count
            text = data[offset + 2:offset + 2 + size]
            strings.append(text.decode("utf-16-le" if unicode else "ascii").rstrip("\0"))
            offset += 2 + size
        else:
            strings.append(None)
    return target, strings[2]


# The program.
def use_installed_program(machine, arch, client):
    """Starts the program from its shortcut's target, checks its window,
    reads the exercise as a screen reader does (client), clicks the right
    answer and «Проверка», sees «верно» in green, and ends it with Esc."""
    shortcuts = machine.shortcuts()
    check(len(shortcuts) == 1, f"shortcuts {shortcuts}")
    target, working = link_target(shortcuts[0])
    installed = os.path.join(machine.program_files(arch), "Delenie", "delenie.exe")
    check(os.path.samefile(machine.unix_path(target), installed), f"the shortcut starts {target!r}")
    check(working is not None and os.path.samefile(machine.unix_path(working), os.path.dirname(installed)),
          f"the shortcut starts in {working!r}")

    process = subprocess.Popen(["wine", target], cwd=machine.unix_path(working), env=machine.env(),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        def window():
            # A program that ended will show no window: fail at once.
            if process.poll() is not None:
                raise Failure(f"the installed program ended with code {process.returncode} before its window")
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{WINDOW_TITLE}$"],
                                   env=machine.server.env(), capture_output=True, text=True).stdout.split()
            return found[0] if found else None
        # The first start in a fresh prefix may take minutes on a loaded
        # machine; the wait ends as soon as the window is there.
        window_id = wait_for(window, WINDOW_WAIT, "the installed program's window")
        geometry = machine.server.window_geometry(WINDOW_TITLE)
        check(geometry == (WINDOW_LEFT, WINDOW_TOP, *WINDOW_SIZE), f"the window at {geometry}")
        machine.server.run("xdotool", "windowfocus", "--sync", window_id)

        def board():
            """dividend, operator, divisor, answer, verdict as the client reads them."""
            code, out = machine.run(client, "read", timeout=60)
            check(code == 0, f"a11y_client read: exit code {code}")
            return out.replace("\r", "").split("\n")[:5]
        dividend, _, divisor, _, _ = wait_for(lambda: (lambda b: b if b[2].endswith(" = ") else None)(board()),
                                              60, "an exercise")
        answer = expected_answer(dividend, int(divisor[:-3]))
        for key in answer:
            x, y = BUTTONS[key]
            machine.server.click_at(WINDOW_LEFT + x, WINDOW_TOP + y)
        wait_for(lambda: board()[3] == answer, 60, f"the answer {answer}")
        x, y = BUTTONS[CHECK]
        machine.server.click_at(WINDOW_LEFT + x, WINDOW_TOP + y)
        wait_for(lambda: board()[4] == "верно", 60, "«верно»")
        shot = os.path.join(os.path.dirname(machine.prefix), "installed.png")
        machine.server.screenshot(shot)
        green = machine.server.count_colour(shot, (WINDOW_LEFT, WINDOW_TOP, *WINDOW_SIZE), GREEN)
        check(green > 50, f"«верно» in {green} green pixels")
        print(f"solved {dividend} : {divisor}{answer}: верно")
        machine.server.key("Escape")
        code = process.wait(timeout=20)
        check(code == 0, f"Esc: exit code {code}")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def newer_version(version):
    parts = version.split(".")
    parts[-1] = str(int(parts[-1]) + 1)
    return ".".join(parts)


def check_only_install(machine, arch, product_code, version, codes):
    """product_code is installed, for arch, with its one shortcut, and no other
    of the codes is."""
    entries = machine.uninstall_entries()
    check(product_code in entries and not (set(codes) - {product_code}) & set(entries),
          f"uninstall entries {sorted(entries)}, not {product_code} alone")
    entry = entries[product_code]
    install_dir = os.path.join(machine.program_files(arch), "Delenie")
    check(entry.get("DisplayVersion") == version, f"uninstall entry {entry}")
    location = entry.get("InstallLocation", "")
    check(location and os.path.samefile(machine.unix_path(location), install_dir),
          f"InstallLocation {location!r}, not {install_dir}")
    shortcuts = machine.shortcuts()
    check(len(shortcuts) == 1, f"shortcuts {shortcuts}")
    target, _ = link_target(shortcuts[0])
    check(os.path.samefile(machine.unix_path(target), os.path.join(install_dir, "delenie.exe")),
          f"the shortcut starts {target!r}")
    other = os.path.join(machine.program_files("x86" if arch == "x64" else "x64"), "Delenie")
    check(not os.path.exists(other), f"left behind: {other}")


def tables_checked(args, msi, version, arch):
    """The MSI's tables checked; its product code."""
    return check_tables(msi, version, arch, args.upgrade_code, args.publisher, args.homepage, f"{args.version}.0")


def make_msi(args, version, arch, wxs, name):
    """An MSI of the program, made as the build makes it."""
    msi = os.path.join(os.path.abspath(args.work), name)
    subprocess.run(["sh", args.make_msi, wxs, args.exe, args.shipped, version, arch, args.strip, msi], check=True)
    return msi, tables_checked(args, msi, version, arch)


def changed_wxs(args):
    """The build's MSI source with a comment more: changed sources of the
    same version, whose MSI has a product code of its own."""
    path = os.path.join(os.path.abspath(args.work), "changed.wxs")
    with open(args.wxs, encoding="utf-8") as source, open(path, "w", encoding="utf-8") as changed:
        changed.write(source.read() + "<!-- changed -->\n")
    return path


def test(args):
    product_code = tables_checked(args, args.msi, args.version, args.arch)
    print(f"tables: {args.msi} {args.version} {args.arch} {product_code}")

    # The same version built again from changed sources, the other
    # architecture's MSI (holding this build's program: only the package is
    # looked at), and a newer version, each made as the build makes its MSI.
    os.makedirs(args.work, exist_ok=True)
    rebuilt_msi, rebuilt_code = make_msi(args, args.version, args.arch, changed_wxs(args), "rebuilt.msi")
    other_msi, other_code = make_msi(args, args.version, args.other_arch, args.other_wxs, "other.msi")
    newer = newer_version(args.version)
    newer_msi, newer_code = make_msi(args, newer, args.arch, args.wxs, f"delenie-{newer}.msi")
    codes = [product_code, rebuilt_code, other_code, newer_code]
    check(len(set(codes)) == len(codes), f"product codes shared: {codes}")

    machine = WineMachine(args.work)
    try:
        install_dir = os.path.join(machine.program_files(args.arch), "Delenie")
        code, _ = machine.run("msiexec", "/i", args.msi, "/qn")
        check(code == 0, f"msiexec /i: exit code {code}")
        check(sorted(os.listdir(install_dir)) == ["LICENSE.txt", "README.txt", "delenie.exe"],
              f"installed {sorted(os.listdir(install_dir))}")
        entries = machine.uninstall_entries()
        entry = entries.get(product_code)
        check(entry is not None, f"no uninstall entry {product_code} among {sorted(entries)}")
        check(entry.get("DisplayName") == PRODUCT_NAME and entry.get("DisplayVersion") == args.version
              and f"/x{product_code}".lower() in entry.get("UninstallString", "").lower()
              and entry.get("Publisher") == args.publisher
              and entry.get("URLInfoAbout") == args.homepage and entry.get("HelpLink") == args.homepage,
              f"uninstall entry {entry}")
        check(machine.traces([product_code]), "no trace of the installed program: the search finds nothing")
        check_only_install(machine, args.arch, product_code, args.version, codes)
        for name in ("README.txt", "LICENSE.txt"):
            with open(os.path.join(install_dir, name), "rb") as installed, \
                    open(os.path.join(args.shipped, name), "rb") as shipped:
                check(installed.read() == shipped.read(), f"the installed {name} is not the one the zip ships")
        print(f"installed into {install_dir}")

        use_installed_program(machine, args.arch, args.client)
        print("started from the shortcut, ended with Esc")

        # Deployed again from a rebuilt MSI: one program, one entry.
        code, _ = machine.run("msiexec", "/i", rebuilt_msi, "/qn")
        check(code == 0, f"msiexec /i (rebuilt): exit code {code}")
        check_only_install(machine, args.arch, rebuilt_code, args.version, codes)
        print(f"the rebuilt {args.version} replaced the installed one")

        # The other architecture replaces this one, and this one it.
        code, _ = machine.run("msiexec", "/i", other_msi, "/qn")
        check(code == 0, f"msiexec /i ({args.other_arch}): exit code {code}")
        check_only_install(machine, args.other_arch, other_code, args.version, codes)
        print(f"{args.other_arch} replaced {args.arch}")

        code, _ = machine.run("msiexec", "/i", newer_msi, "/qn")
        check(code == 0, f"msiexec /i (newer): exit code {code}")
        check_only_install(machine, args.arch, newer_code, newer, codes)
        check(os.path.isfile(os.path.join(install_dir, "delenie.exe")), "no program after the upgrade")
        print(f"upgraded to {newer}, {args.arch}")

        code, _ = machine.run("msiexec", "/i", args.msi, "/qn")
        check(code != 0, "the older MSI installed over the newer version")
        entries = machine.uninstall_entries()
        check(product_code not in entries and newer_code in entries, f"after the older MSI: {sorted(entries)}")
        print(f"{args.version} refused over {newer}")

        code, _ = machine.run("msiexec", "/x", newer_msi, "/qn")
        check(code == 0, f"msiexec /x: exit code {code}")
        check(not os.path.exists(install_dir), f"left behind: {install_dir}")
        check(machine.shortcuts() == [], f"left behind: {machine.shortcuts()}")
        entries = machine.uninstall_entries()
        check(not set(codes) & set(entries), f"uninstall entries left: {sorted(entries)}")
        traces = machine.traces(codes)
        check(not traces, "left behind:\n  " + "\n  ".join(traces))
        print("removed, nothing left behind")
    finally:
        machine.close()
    machine.remove()


def main():
    parser = argparse.ArgumentParser()
    for name in ("msi", "version", "publisher", "homepage", "upgrade-code", "make-msi", "wxs", "other-wxs", "exe", "shipped", "strip", "client",
                 "work"):
        parser.add_argument(f"--{name}", required=True)
    parser.add_argument("--arch", required=True, choices=("x86", "x64"))
    parser.add_argument("--other-arch", required=True, choices=("x86", "x64"))
    args = parser.parse_args()
    return run_test(lambda: test(args))


if __name__ == "__main__":
    sys.exit(main())
