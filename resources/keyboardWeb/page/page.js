// The keyboard's page: it links itself to its device through the program's plugin server (the port
// and this run's token come in the address), shows what the keyboard reports and sets its lights
// and its system with the keyboard's own commands.
(function () {
  var query = new URLSearchParams(location.search);
  var device = { deviceUUID: query.get('deviceUUID') || '', serialNumber: query.get('serialNumber') || '' };
  var port = query.get('port');
  var token = query.get('token');
  var pages = ['TimeTheme', 'Typing Effect', 'Mini Game', 'Onboard Macros', 'Editable Macro', 'Keyboard'];
  // The values the keyboard takes: the command word of each and its range (the effect cycles).
  var settings = {
    brightness: { word: 'LLUM', min: 0, max: 5 },
    mode: { word: 'LMOD', min: 0, max: 9, cycles: true },
    speed: { word: 'LSPD', min: 1, max: 7 }
  };
  var values = {};
  var socket = null;

  document.getElementById('model').textContent = device.deviceUUID || 'Keyboard';
  document.getElementById('serial').textContent = device.serialNumber;

  function show(id, value) {
    document.getElementById(id).textContent = value === undefined || value === null || value === '' ? '–' : String(value);
  }

  function linked(on) {
    var link = document.getElementById('link');
    link.className = on ? 'on' : 'off';
    link.textContent = on ? 'connected' : 'not connected';
    refreshControls();
  }

  function refreshControls() {
    var open = socket !== null && socket.readyState === WebSocket.OPEN;
    document.querySelectorAll('button.step').forEach(function (button) {
      button.disabled = !open || values[button.dataset.setting] === undefined;
    });
    document.querySelectorAll('button.system').forEach(function (button) {
      button.disabled = !open;
      button.classList.toggle('chosen', values.os === button.dataset.system);
    });
  }

  // "CRT", two zero bytes and the command word, then its value bytes.
  function command(word, tail) {
    var bytes = [0x43, 0x52, 0x54, 0, 0];
    for (var i = 0; i < word.length; ++i) bytes.push(word.charCodeAt(i));
    return bytes.concat(tail || []);
  }

  function send(bytes) {
    if (socket === null || socket.readyState !== WebSocket.OPEN) return;
    socket.send(JSON.stringify({ event: 'webSendToDevice', payload: { command: btoa(String.fromCharCode.apply(null, bytes)) } }));
  }

  // Asks the keyboard for its configuration report.
  function askConfiguration() { send(command('INFO')); }

  // A value the keyboard reported outside the range steps from the nearest end of it.
  function step(name, delta) {
    var setting = settings[name];
    var current = Math.min(Math.max(values[name], setting.min), setting.max);
    var value = current + delta;
    if (setting.cycles)
      value = (value - setting.min + (setting.max - setting.min + 1)) % (setting.max - setting.min + 1) + setting.min;
    value = Math.min(Math.max(value, setting.min), setting.max);
    if (value === values[name]) return;
    values[name] = value;
    show(name, value);
    send(command(setting.word, [0, value]));
    askConfiguration();
  }

  function chooseSystem(system) {
    values.os = system;
    refreshControls();
    send(command('CPOS', [0, system === 'Windows' ? 0x57 : 0x4D]));
    askConfiguration();
  }

  document.querySelectorAll('button.step').forEach(function (button) {
    button.addEventListener('click', function () { step(button.dataset.setting, Number(button.dataset.step)); });
  });
  document.querySelectorAll('button.system').forEach(function (button) {
    button.addEventListener('click', function () { chooseSystem(button.dataset.system); });
  });

  // A configuration report: "DEVCFG", one byte, then JSON padded with zero bytes.
  function configuration(bytes) {
    if (bytes.length < 8 || String.fromCharCode.apply(null, bytes.slice(0, 6)) !== 'DEVCFG')
      return;
    var text = '';
    for (var i = 7; i < bytes.length; ++i)
      if (bytes[i] !== 0) text += String.fromCharCode(bytes[i]);
    var report;
    try { report = JSON.parse(text.trim()); } catch (e) { return; }
    var light = report.led_info || {};
    Object.keys(settings).forEach(function (name) {
      if (typeof light[name] === 'number') values[name] = light[name];
      show(name, values[name]);
    });
    if (report.os === 'Windows' || report.os === 'Mac') values.os = report.os;
    // The keyboard counts its keycap styles from 0; the settings name them "style1" on.
    show('style', typeof report.style === 'number' ? 'style' + (report.style + 1) : report.style);
    refreshControls();
  }

  function decode(base64) {
    var text = atob(base64 || '');
    var bytes = [];
    for (var i = 0; i < text.length; ++i) bytes.push(text.charCodeAt(i));
    return bytes;
  }

  function connect() {
    if (!port || !token) return;
    socket = new WebSocket('ws://127.0.0.1:' + port);
    socket.onopen = function () {
      socket.send(JSON.stringify({ event: 'webConnectDevice', token: token, payload: device }));
      linked(true);
      askConfiguration();
    };
    socket.onmessage = function (message) {
      var event;
      try { event = JSON.parse(message.data); } catch (e) { return; }
      if (event.event === 'onDeviceSendToWeb') configuration(decode(event.command));
      else if (event.event === 'changeWebPage') show('page', pages[event.page] || event.page);
    };
    socket.onclose = function () {
      linked(false);
      setTimeout(connect, 2000);
    };
  }

  refreshControls();
  connect();
})();
