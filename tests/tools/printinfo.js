// Reads the registration information the way a plugin does (after "-info") and prints what it found.
'use strict';

const index = process.argv.indexOf('-info');
if (index < 0 || index + 1 >= process.argv.length) {
    console.error('no -info argument');
    process.exit(2);
}
let info;
try {
    info = JSON.parse(process.argv[index + 1]);
} catch (error) {
    console.error('-info is not JSON: ' + error.message);
    process.exit(3);
}
console.log(JSON.stringify({
    deviceIds: info.devices.map((device) => device.id),
    deviceNames: info.devices.map((device) => device.name),
    sizes: info.devices.map((device) => [device.size.columns, device.size.rows]),
    types: info.devices.map((device) => device.type),
    pluginUuid: info.plugin.uuid,
    pluginVersion: info.plugin.version,
    applicationVersion: info.application.version,
    language: info.application.language,
    platform: info.application.platform,
    highlightColor: info.colors.highlightColor,
    devicePixelRatio: info.devicePixelRatio,
    font: Object.keys(info.fonts[0])[0],
}));
